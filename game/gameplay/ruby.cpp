/*
 * Collects a ruby when a shot number enters its trigger, and animates the flash that follows. Ruby
 * tells OnCollect's subscribers, places a copy of CollectFlash where the gem was, aims it at the
 * RubyBalance count if one is showing, then destroys itself. RubyFlash moves, shrinks and fades by
 * elapsed game time until it destroys itself in turn.
 */
#include "game/gameplay/ruby.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_rect.h"
#include "game/gameplay/number.h"
#include "game/gameplay/ruby_balance.h"

namespace Gameplay {

void Ruby::Fit(Engine::Vector2 cellSize) {
  if (auto* sprite = gameObject()->GetComponent<Engine::SpriteRenderer>()) sprite->Size = cellSize * kDrawShare;
  if (auto* trigger = gameObject()->GetComponent<Engine::BoxCollider2D>()) trigger->Size = cellSize * kTriggerShare;
}

void Ruby::OnTriggerEnter2D(Engine::Collider2D* other) {
  // Destruction waits for the end of the stage, so a second number touching the ruby before then
  // must not collect it again.
  if (!other || gameObject()->IsDestroyRequested()) return;
  auto* number = other->gameObject()->GetComponent<Number>();
  if (!number || number->CellState() != Cell::State::SHOOT) return;
  if (OnCollect.HasSubscribers()) OnCollect.Invoke();
  flash();
  world().Destroy(gameObject());
}

void Ruby::flash() {
  const Engine::GameObject* original = CollectFlash.Get();
  if (!original) return;
  Engine::GameObject* copy = world().Instantiate(original);
  if (!copy) return;
  copy->transform().SetPosition(transform().Position());
  const auto* gem = gameObject()->GetComponent<Engine::SpriteRenderer>();
  if (auto* sprite = copy->GetComponent<Engine::SpriteRenderer>(); sprite && gem) sprite->Size = gem->Size;
  auto* flight = copy->GetComponent<RubyFlash>();
  const RubyBalance* count = world().FindObjectOfType<RubyBalance>();
  const Engine::Camera* camera = world().MainCamera();
  if (flight && count && camera && count->gameObject()->ActiveInHierarchy())
    if (const auto* rect = count->gameObject()->GetComponent<Engine::UIRect>()) {
      Engine::ScreenRect r = rect->GetScreenRect();
      Engine::Vector3 at = camera->ScreenToWorldPoint({r.x + 0.17f * r.w, r.y + 0.5f * r.h, 0});  // its gem
      flight->FlyTo({at.x, at.y, 0});
    }
  // Start takes the position as the flight's beginning, so the copy is placed and aimed before it
  // is switched on.
  copy->SetActive(true);
}

void RubyFlash::Start() { _from = transform().Position(); }

void RubyFlash::Update() {
  _elapsed += world().Time().DeltaTime();
  float t = _elapsed / kSeconds;
  if (t >= 1) {
    world().Destroy(gameObject());
    return;
  }
  Engine::Vector3 to = _hasTarget ? _target : Engine::Vector3{_from.x, _from.y + kRise, _from.z};
  // Quick off the number that collected it, easing into the count.
  float along = t * (2 - t);
  // At half the time t * (2 - t) is 0.75, so three quarters of the way is already covered.
  transform().SetPosition(_from + (to - _from) * along);
  float scale = 1 - kShrink * t;
  transform().SetLocalScale({scale, scale, 1});
  // Gone into the count's gem by the end, rather than lying over the count.
  float alpha = t < 0.6f ? 1 : (1 - t) / 0.4f;
  // Full until t reaches 0.6, then falling evenly: 0.5 at t 0.8. The text on the children fades
  // with the gem.
  if (auto* sprite = gameObject()->GetComponent<Engine::SpriteRenderer>()) sprite->Tint.a = alpha;
  for (Engine::GameObject* child : gameObject()->Children())
    if (auto* text = child->GetComponent<Engine::TextRenderer>()) text->Tint.a = alpha;
}

}  // namespace Gameplay
