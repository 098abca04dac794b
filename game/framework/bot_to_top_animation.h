#pragma once
// A popup transition on real time: the backdrop fades in while the panel
// slides up from just below the screen's lower edge to its place with an
// overshoot, in half a second; hiding slides it back down out of sight.
// Done when the slide is.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "game/framework/scene_animation.h"

namespace Engine {
class CanvasGroup;
}

namespace Vesk {

class BotToTopAnimation : public Engine::ComponentOf<BotToTopAnimation, SceneAnimation> {
 public:
  // Scene data. Only the panel's position is animated.
  Engine::Ref<Engine::CanvasGroup> Background;
  Engine::Ref<Engine::CanvasGroup> Panel;
  static constexpr auto SceneFields = Engine::Fields(&BotToTopAnimation::Background, &BotToTopAnimation::Panel);

  static constexpr float kAnimationTime = 0.5f;
  // How far below its place the panel starts, in its parent's units, when
  // it has no place on a screen to measure.
  static constexpr float kOffset = 1000;
  // Past the lower edge by this much at the ends of the slide, in the same units.
  static constexpr float kClearance = 20;

  void Awake() override;
  void Show(Action callback) override;
  void Hide(Action callback) override;

 private:
  void slide(float fromY, float toY, Engine::Ease ease, Action callback);
  // How far below its place the panel's top is under the screen's lower edge.
  float offScreenOffset();

  float _animationTime = kAnimationTime;
  float _originBGOpacity = 1;
  Engine::Vector3 _originPanelPosition;
};

}  // namespace Vesk
