#pragma once
// The pop-up showing the points a merge gained: "+" and the points, drifting
// down a unit from where it was placed.
#include "engine/core/object.h"
#include "game/gameplay/effect.h"

namespace Engine {
class TextRenderer;
}

namespace Gameplay {

class ScoreEffect : public Engine::ComponentOf<ScoreEffect, Effect> {
 public:
  Engine::Ref<Engine::TextRenderer> Text;
  static constexpr auto SceneFields = Engine::Fields(Effect::SceneFields, &ScoreEffect::Text);

  // Shows the points and starts the drift from the current place.
  void SetScore(int score);
};

}  // namespace Gameplay
