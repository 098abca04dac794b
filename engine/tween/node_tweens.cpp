#include "engine/tween/node_tweens.h"

#include <map>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace Engine::Tweens {
namespace {
struct Move {
  Ref<GameObject> target;
  Vector3 start, end;
  float duration = 0, elapsed = 0;
  bool started = false;
  std::function<void()> onComplete;
};

using MoveList = std::vector<std::shared_ptr<Move>>;

MoveList& ListFor(World& world) {
  static std::map<World*, std::shared_ptr<MoveList>> lists;
  auto& list = lists[&world];
  if (!list) {
    list = std::make_shared<MoveList>();
    std::weak_ptr<MoveList> weak = list;
    world.AddAfterUpdateDriver([weak](float dt, float) {
      auto moves = weak.lock();
      if (!moves || dt <= 0) return;
      MoveList current = *moves;
      for (auto& m : current) {
        GameObject* o = m->target.Get();
        if (!o) {
          std::erase(*moves, m);
          continue;
        }
        if (!m->started) {
          m->start = o->transform().LocalPosition();
          m->started = true;
        }
        m->elapsed += dt;
        float t = m->duration <= 0 ? 1 : std::min(1.0f, m->elapsed / m->duration);
        float f = t * (2 - t);
        o->transform().SetLocalPosition(t >= 1 ? m->end : Lerp(m->start, m->end, f));
        if (t >= 1) {
          std::erase(*moves, m);
          if (m->onComplete) m->onComplete();
        }
      }
    });
  }
  return *list;
}
}  // namespace

void LocalMove(GameObject* target, Vector3 end, float duration, std::function<void()> onComplete) {
  if (!target) return;
  auto m = std::make_shared<Move>();
  m->target = target;
  m->end = end;
  m->duration = duration;
  m->onComplete = std::move(onComplete);
  ListFor(target->GetWorld()).push_back(m);
}

}  // namespace Engine::Tweens
