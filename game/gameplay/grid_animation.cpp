#include "game/gameplay/grid_animation.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/ui_rect.h"
#include "game/gameplay/board_sounds.h"
#include "game/gameplay/cell_merge_effect.h"
#include "game/gameplay/effect_controller.h"
#include "game/gameplay/effect_popup_spacing.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/grid.h"
#include "game/gameplay/number.h"
#include "game/gameplay/score.h"
#include "game/gameplay/score_effect.h"

namespace Gameplay {
namespace {
constexpr float kFlyInSeconds = 0.15f;
constexpr float kPushSeconds = 0.15f;
constexpr float kPulseSeconds = 0.15f;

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
  Grid->OnNumberMerged.Add([this](const std::vector<Engine::Vector2Int>& indexes, Engine::Vector2Int target) {
    onNumberMerged(indexes, target);
  });
  Grid->OnNumberShootEnd.Add([this] { onNumberShootEnd(); });
  Grid->OnNextNumber.Add([this](Number*) {
    if (GameController) pushUpGrid(GameController->MergePushForce);
  });
  Grid->OnCellDestroyed.Add([this](Cell* cell) { onNumberDestroyed(cell); });
  if (Score) Score->OnBreakBestScore.Add([this](int score) { onBreakBestScore(score); });
}

void GridAnimation::onNumberShootEnd() {
  _comboCount = 0;
  if (GameController) pushUpGrid(GameController->ShootPushForce);
}

void GridAnimation::pushUpGrid(float force) {
  Engine::GameObject* root = Grid ? Grid->Root.Get() : nullptr;
  if (!root) return;
  Engine::Vector3 p = root->transform().LocalPosition();
  // Never above the starting height, and no partial push.
  if (p.y + force >= 0.5f * Grid->SizeInUnits().y) return;
  Engine::Tweens::LocalMove(root, {p.x, p.y + force, p.z}, kPushSeconds);
}

void GridAnimation::shakeBoard() {
  Engine::GameObject* board = Grid->gameObject();
  // A shake that starts during another would take the shaken position for
  // the rest one: the new shake takes over from the board's rest position.
  if (_shake && _shake->IsAlive()) {
    _shake->Kill();
    board->transform().SetPosition(_boardRest);
  } else {
    _boardRest = board->transform().Position();
  }
  Engine::Ref<Engine::GameObject> ref(board);
  _shake = Engine::Tweens::ShakePosition(board, 0.2f, 0.15f, 5, 90, true, [ref, rest = _boardRest] {
    if (ref) ref->transform().SetPosition(rest);
  });
}

void GridAnimation::onNumberMerged(const std::vector<Engine::Vector2Int>& indexes, Engine::Vector2Int targetIndex) {
  auto* target = dynamic_cast<Number*>(Grid->GetCellAt(targetIndex));
  auto merge = std::make_shared<MergeInFlight>();
  merge->target = target;
  merge->groupSize = static_cast<int>(indexes.size());
  const std::vector<Engine::Vector2Int> group = indexes;  // the board refills its list on the next search

  // The eleventh merge after a landing plays the shot's own sound again.
  _comboCount = _comboCount + 1 > 10 ? 0 : _comboCount + 1;
  PlayBoardSound(ComboSoundId(_comboCount));
  if (target) {
    // The target pulses while it absorbs the group; the board reads MERGE as
    // "not at rest", so the turn cannot end under it.
    target->SetCellState(Cell::State::MERGE);
    Engine::Ref<Number> pulsing(target);
    float punch = pulseAmount();
    Engine::Tweens::PunchScale(target->gameObject(), {punch, punch, punch}, kPulseSeconds, 10, 1, [pulsing] {
      if (pulsing && pulsing->CellState() == Cell::State::MERGE) pulsing->SetCellState(Cell::State::NORMAL);
    });
  }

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
    cell->SetDrawOrder(kFlyingNumberOrder);
    Engine::Ref<Engine::GameObject> flyer(cell->gameObject());
    cell->MoveTo(target->transform().LocalPosition(), kFlyInSeconds, [this, flyer, landed] {
      if (flyer) world().Destroy(flyer.Get());
      landed();
    });
  }

  if (target) {
    // Booked now, at the merge's start, at the value the target grows to.
    int gained = target->Value() << merge->groupSize;
    if (Score) Score->AddScore(gained);
    if (auto* popup = dynamic_cast<ScoreEffect*>(createEffect(Effect::Type::SCORE))) {
      popup->transform().SetPosition(popupStart(*popup, *target, gained));
      popup->SetScore(gained);
    }
    burstAt(*target);
  }
  shakeBoard();
  // Nothing could fly in (the group's cells were already gone): the target
  // still has to be handed back, or the turn would never end.
  if (merge->flying == 0 && target) Grid->NextNumber(target, merge->groupSize);
}

float GridAnimation::pulseAmount() const {
  // The tile grows into the gap round its slot and no further: the neighbours
  // stay whole and a tile of the top row stays inside the board.
  constexpr float kLeast = 0.04f, kMost = 0.12f;
  float cell = Grid->CellSize().x;
  if (!(cell > 0)) return kLeast;
  float gap = Grid->Gap.x * Grid->SizeInUnits().x;
  return std::clamp(gap / cell, kLeast, kMost);
}

Engine::Vector3 GridAnimation::popupStart(const ScoreEffect& popup, const Number& target, int gained) const {
  PopupPlacement placement;
  placement.targetCentre = target.transform().Position();
  placement.tileSize = target.Size();  // at rest: a target mid-pulse is no bigger for long
  float characterSize = popup.Text ? popup.Text->CharacterSize : 0.36f;
  placement.labelSize = ScoreEffect::LabelSize("+" + std::to_string(gained), characterSize);
  placement.lifetime = popup.Duration;
  if (const Engine::Camera* camera = world().MainCamera()) {
    Engine::Vector2Int screen = world().ScreenSize();
    if (screen.y > 0) placement.halfScreenWidth = camera->OrthographicSize * screen.x / screen.y;
  }
  std::vector<const ScoreEffect*> live;
  if (EffectController)
    for (Effect* e : EffectController->LiveEffects())
      if (auto* other = dynamic_cast<const ScoreEffect*>(e); other && other != &popup) live.push_back(other);
  return PlaceScorePopup(placement, live, world().Time().Time());
}

Effect* GridAnimation::createEffect(Effect::Type type) {
  return EffectController ? EffectController->CreateEffect(type) : nullptr;
}

void GridAnimation::burstAt(const Cell& cell) {
  auto* burst = dynamic_cast<CellMergeEffect*>(createEffect(Effect::Type::BLOCK_DESTROY));
  if (!burst) return;
  burst->transform().SetPosition(cell.transform().Position());
  // The colour the cell shows now: a merge's target before it grows.
  if (const Engine::SpriteRenderer* sprite = cell.Renderer.Get()) burst->SetColor(sprite->Tint);
}

void GridAnimation::onNumberDestroyed(Cell* cell) {
  if (cell) burstAt(*cell);
}

void GridAnimation::onBreakBestScore(int) {
  Effect* banner = createEffect(Effect::Type::NEW_HIGHSCORE);
  if (!banner) return;
  banner->transform().SetPosition(bannerPlace(*banner));
}

Engine::Vector3 GridAnimation::bannerPlace(const Effect& banner) const {
  constexpr float kClearance = 0.04f;  // world units between the element and the banner
  const Engine::Camera* camera = world().MainCamera();
  Engine::Vector3 place{0, camera ? camera->OrthographicSize - 0.5f : 0, 0};
  const Engine::UIRect* above = BannerUnder.Get();
  if (!camera || !above || !above->gameObject()->ActiveInHierarchy()) return place;
  float half = 0;
  if (const auto* ribbon = banner.gameObject()->GetComponent<Engine::SpriteRenderer>())
    half = 0.5f * ribbon->Size.y * banner.transform().LossyScale().y;
  Engine::ScreenRect r = above->GetScreenRect();  // pixels, from the bottom left
  place.y = camera->ScreenToWorldPoint({r.x, r.y, 0}).y - kClearance - half;
  return place;
}

}  // namespace Gameplay
