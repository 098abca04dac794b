/*
 * Slides a popup's panel vertically while fading its backdrop, both on real time so a stopped game
 * clock cannot stall them. Awake must come first, as it records the resting position and opacity
 * that Show returns to and Hide starts from. Both go through slide, whose tween alone carries the
 * callback.
 */
#include "game/framework/bot_to_top_animation.h"

#include "engine/core/game_object.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/framework/group_fade.h"

namespace Vesk {
namespace {
void FadeFrom(Engine::CanvasGroup* group, float from, float to, float duration) {
  if (!group) return;
  group->Alpha = from;
  FadeGroup(group, to, duration)->SetUpdate(true);
}
}  // namespace

void BotToTopAnimation::Awake() {
  if (Background) _originBGOpacity = Background->Alpha;
  if (Panel) _originPanelPosition = Panel->transform().LocalPosition();
}

float BotToTopAnimation::offScreenOffset() {
  Engine::CanvasGroup* panel = Panel.Get();
  const Engine::UIRect* rect = panel ? panel->gameObject()->GetComponent<Engine::UIRect>() : nullptr;
  if (!rect) return kOffset;
  // Measured at its place, whatever shape the screen has: a tall one puts
  // the lower edge further below a centred panel than the reference screen.
  panel->transform().SetLocalPosition(_originPanelPosition);
  const Engine::ScreenRect place = rect->GetScreenRect();
  const float scale = rect->CanvasScale();
  if (scale <= 0) return kOffset;
  // The panel's top edge in pixels, divided by the scale into reference units: a top at 900 with
  // scale 1.5 gives 600 + 20 = 620.
  return (place.y + place.h) / scale + kClearance;
}

void BotToTopAnimation::Show(Action callback) {
  FadeFrom(Background.Get(), 0, _originBGOpacity, _animationTime);
  // Measuring leaves the panel at rest; slide then drops it to the start height.
  slide(_originPanelPosition.y - offScreenOffset(), _originPanelPosition.y, Engine::Ease::OutBack, std::move(callback));
}

void BotToTopAnimation::Hide(Action callback) {
  FadeFrom(Background.Get(), _originBGOpacity, 0, _animationTime);
  slide(_originPanelPosition.y, _originPanelPosition.y - offScreenOffset(), Engine::Ease::InBack, std::move(callback));
}

void BotToTopAnimation::slide(float fromY, float toY, Engine::Ease ease, Action callback) {
  Engine::CanvasGroup* panel = Panel.Get();
  if (!panel) {
    // SceneManager deactivates a closing popup from this callback, so it must run even without a
    // panel.
    if (callback) callback();
    return;
  }
  panel->transform().SetLocalPosition({_originPanelPosition.x, fromY, _originPanelPosition.z});
  auto tween = Engine::Tweens::LocalMoveY(panel->gameObject(), toY, _animationTime);
  tween->SetEase(ease)->SetUpdate(true);
  if (callback) tween->OnComplete(std::move(callback));
}

}  // namespace Vesk
