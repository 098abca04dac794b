#include "game/gameplay/score_effect.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/node_tweens.h"

namespace Gameplay {
namespace {
constexpr float kDriftSeconds = 1.5f;
constexpr float kDriftUnits = 1;
}  // namespace

void ScoreEffect::SetScore(int score) {
  if (auto* text = Text.Get()) text->Text = "+" + std::to_string(score);
  // A reused pop-up forgets the drift it had before.
  Engine::Tweens::Kill(gameObject());
  Engine::Vector3 p = transform().LocalPosition();
  Engine::Tweens::LocalMove(gameObject(), {p.x, p.y - kDriftUnits, p.z}, kDriftSeconds);
}

}  // namespace Gameplay
