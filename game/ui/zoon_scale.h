#pragma once
// Makes its object pulse for as long as it lives: the local scale grows by
// Delta over a quarter second and shrinks back over another, on real time, so
// it pulses also while the game's clock stands still.
#include "engine/core/component.h"
#include "engine/core/scene_fields.h"
#include "engine/tween/tween.h"

namespace UI {

class ZoonScale : public Engine::ComponentOf<ZoonScale> {
 public:
  // Scene data: the scale factor at the top of a pulse.
  float Delta = 1.05f;

  static constexpr float kHalfPulse = 0.25f;

  static constexpr auto SceneFields = Engine::Fields(&ZoonScale::Delta);

  void Start() override;
  void OnDestroy() override;

 private:
  Engine::TweenHandle _pulse;
};

}  // namespace UI
