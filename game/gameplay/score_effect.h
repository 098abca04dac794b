#pragma once
// The pop-up showing the points a merge gained: "+" and the points on a dark
// plate (readable over any tile), drifting down a unit from where it was
// placed. Its path is known in advance, so new pop-ups can be placed clear of
// it for as long as both live.
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/gameplay/effect.h"

namespace Engine {
class TextRenderer;
class SpriteRenderer;
}  // namespace Engine

namespace Gameplay {

class ScoreEffect : public Engine::ComponentOf<ScoreEffect, Effect> {
 public:
  Engine::Ref<Engine::TextRenderer> Text;
  Engine::Ref<Engine::SpriteRenderer> Plate;
  static constexpr auto SceneFields = Engine::Fields(Effect::SceneFields, &ScoreEffect::Text, &ScoreEffect::Plate);

  static constexpr float kDriftSeconds = 1.5f;
  static constexpr float kDriftUnits = 1;

  // Shows the points and starts the drift from the current place.
  void SetScore(int score);

  // The label's plate in world units for this text at this character size
  // (the plate is sized so, and the digits are boxed inside it).
  static Engine::Vector2 LabelSize(std::string_view text, float characterSize);
  Engine::Vector2 LabelSize() const { return _labelSize; }
  // How far below its start a pop-up is `elapsed` seconds into its drift.
  static float DriftAt(float elapsed);
  // Where the pop-up's centre is (world) at game time `time`.
  Engine::Vector3 PositionAt(double time) const;

 private:
  Engine::Vector3 _driftFrom;
  double _driftStart = 0;
  Engine::Vector2 _labelSize{0, 0};
};

}  // namespace Gameplay
