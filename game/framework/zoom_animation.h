#pragma once
// A popup transition on real time: the backdrop fades in while the panel
// grows from nothing with an overshoot and fades in, in a quarter second;
// hiding runs it backwards. Done when the panel's fade is.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/framework/scene_animation.h"

namespace Engine {
class CanvasGroup;
}

namespace Vesk {

class ZoomAnimation : public Engine::ComponentOf<ZoomAnimation, SceneAnimation> {
 public:
  // Scene data.
  Engine::Ref<Engine::CanvasGroup> Background;
  Engine::Ref<Engine::CanvasGroup> Panel;
  static constexpr auto SceneFields = Engine::Fields(&ZoomAnimation::Background, &ZoomAnimation::Panel);

  static constexpr float kAnimationTime = 0.25f;
  // The panel reaches its size a little before the fades end.
  static constexpr float kScaleTimeFactor = 0.8f;

  void Awake() override;
  void Show(Action callback) override;
  void Hide(Action callback) override;

 private:
  float _animationTime = kAnimationTime;
  float _originBGOpacity = 1;
  float _originPanelOpacity = 1;
};

}  // namespace Vesk
