#include "game/gameplay/score_effect.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "engine/tween/node_tweens.h"

namespace Gameplay {
namespace {
// Advances of the bold font's glyphs, in ems, a little over the real ones so
// the plate always holds its text; the digits are boxed to it besides.
constexpr float kDigitAdvance = 0.72f;
constexpr float kPlusAdvance = 0.86f;
constexpr float kPadding = 0.3f;  // ems around the text, both sides together
constexpr float kPlateHeight = 1.3f;
}  // namespace

Engine::Vector2 ScoreEffect::LabelSize(std::string_view text, float characterSize) {
  float ems = kPadding;
  for (char c : text) ems += c == '+' ? kPlusAdvance : kDigitAdvance;
  return {ems * characterSize, kPlateHeight * characterSize};
}

float ScoreEffect::DriftAt(float elapsed) {
  return kDriftUnits * Engine::EaseValue(Engine::kDefaultEase, std::clamp(elapsed / kDriftSeconds, 0.0f, 1.0f));
}

Engine::Vector3 ScoreEffect::PositionAt(double time) const {
  Engine::Vector3 p = _driftFrom;
  p.y -= DriftAt(static_cast<float>(time - _driftStart));
  return p;
}

void ScoreEffect::SetScore(int score) {
  std::string text = "+" + std::to_string(score);
  float size = 0.36f;
  if (auto* label = Text.Get()) {
    label->Text = text;
    size = label->CharacterSize;
  }
  _labelSize = LabelSize(text, size);
  if (auto* label = Text.Get()) label->BoxSize = {_labelSize.x - kPadding * size * 0.5f, _labelSize.y};
  if (auto* plate = Plate.Get()) plate->Size = _labelSize;
  // A reused pop-up forgets the drift it had before.
  Engine::Tweens::Kill(gameObject());
  _driftFrom = transform().Position();
  _driftStart = world().Time().Time();
  Engine::Vector3 p = transform().LocalPosition();
  Engine::Tweens::LocalMove(gameObject(), {p.x, p.y - kDriftUnits, p.z}, kDriftSeconds);
}

}  // namespace Gameplay
