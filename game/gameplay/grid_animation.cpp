#include "game/gameplay/grid_animation.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/ref_remap.h"
#include "engine/core/world.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/grid.h"
#include "game/gameplay/number.h"
#include "game/gameplay/score.h"

namespace Gameplay {
namespace {
constexpr float kFlyInSeconds = 0.15f;

// One merge in progress. Merges can overlap in time (the arrivals of one
// close-up are searched one after another), so each keeps its own group and
// counts its own fly-ins: every target grows by its own group's size.
struct MergeInFlight {
  Engine::Ref<Number> target;
  int groupSize = 0;
  int flying = 0;
};
}  // namespace

void GridAnimation::Start() {
  if (!Grid) return;
  _mergedSubscription = Grid->OnNumberMerged.Add(
      [this](const std::vector<Engine::Vector2Int>& indexes, Engine::Vector2Int target) { onNumberMerged(indexes, target); });
}

void GridAnimation::OnDestroy() {
  if (Grid) Grid->OnNumberMerged.Remove(_mergedSubscription);
}

void GridAnimation::onNumberMerged(const std::vector<Engine::Vector2Int>& indexes, Engine::Vector2Int targetIndex) {
  auto* target = dynamic_cast<Number*>(Grid->GetCellAt(targetIndex));
  auto merge = std::make_shared<MergeInFlight>();
  merge->target = target;
  merge->groupSize = static_cast<int>(indexes.size());
  const std::vector<Engine::Vector2Int> group = indexes;  // the board refills its list on the next search

  if (target && Score) Score->AddScore(target->Value() << merge->groupSize);

  Engine::Ref<Gameplay::Grid> grid = Grid;
  auto landed = [this, merge, grid] {
    --_movingCellCount;
    if (--merge->flying > 0) return;
    if (grid && merge->target) grid->NextNumber(merge->target.Get(), merge->groupSize);
  };
  for (const Engine::Vector2Int& index : group) {
    auto* cell = dynamic_cast<Number*>(Grid->GetCellAt(index));
    if (!cell || !target) continue;
    ++merge->flying;
    ++_movingCellCount;
    Engine::Ref<Engine::GameObject> flyer(cell->gameObject());
    cell->MoveTo(target->transform().LocalPosition(), kFlyInSeconds, [this, flyer, landed] {
      if (flyer) world().Destroy(flyer.Get());
      landed();
    });
  }
  // Nothing could fly in (the group's cells were already gone): the target
  // still has to be handed back, or the turn would never end.
  if (merge->flying == 0 && target) Grid->NextNumber(target, merge->groupSize);
}

void GridAnimation::RemapRefs(Engine::RefRemap& remap) {
  remap(Grid);
  remap(Score);
  remap(GameController);
}

}  // namespace Gameplay
