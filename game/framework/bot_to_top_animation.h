#pragma once
// A popup transition on real time: the backdrop fades in while the panel
// slides up from 1000 units below its place with an overshoot, in half a
// second; hiding slides it back down. Done when the slide is.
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
  // How far below its place the panel starts, in its parent's units.
  static constexpr float kOffset = 1000;

  void Awake() override;
  void Show(Action callback) override;
  void Hide(Action callback) override;

 private:
  void slide(float fromY, float toY, Engine::Ease ease, Action callback);

  float _animationTime = kAnimationTime;
  float _originBGOpacity = 1;
  Engine::Vector3 _originPanelPosition;
};

}  // namespace Vesk
