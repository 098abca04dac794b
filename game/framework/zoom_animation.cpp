/*
 * Runs up to three tweens side by side: the backdrop's alpha, the panel's alpha and the panel's
 * scale. The alphas move between zero and the values captured in Awake, the scale between zero and
 * one. A missing group skips its own tweens, and completion depends on the panel alone.
 */
#include "game/framework/zoom_animation.h"

#include "engine/core/game_object.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/canvas.h"
#include "game/framework/group_fade.h"

namespace Vesk {
namespace {
// Starts a fade from `from` to `to` on real time; empty when there is no group.
Engine::TweenHandle FadeFrom(Engine::CanvasGroup* group, float from, float to, float duration) {
  if (!group) return nullptr;
  group->Alpha = from;
  Engine::TweenHandle tween = FadeGroup(group, to, duration);
  tween->SetUpdate(true);
  return tween;
}

void ScaleFrom(Engine::CanvasGroup* panel, Engine::Vector3 from, Engine::Vector3 to, float duration,
               Engine::Ease ease) {
  if (!panel) return;
  panel->transform().SetLocalScale(from);
  Engine::Tweens::Scale(panel->gameObject(), to, duration)->SetEase(ease)->SetUpdate(true);
}

// The callback hangs on the panel's fade; with no panel to fade, at once.
void CallWhenDone(const Engine::TweenHandle& tween, Action callback) {
  if (!callback) return;
  if (tween)
    tween->OnComplete(std::move(callback));
  else
    callback();
}
}  // namespace

// Read once, so a backdrop laid out at alpha 0.6 fades in to 0.6, not 1.
void ZoomAnimation::Awake() {
  if (Background) _originBGOpacity = Background->Alpha;
  if (Panel) _originPanelOpacity = Panel->Alpha;
}

void ZoomAnimation::Show(Action callback) {
  FadeFrom(Background.Get(), 0, _originBGOpacity, _animationTime);
  // Scaling takes 0.8 * 0.25 = 0.2 s against 0.25 s for the fades, so it is due to end before the
  // callback runs.
  ScaleFrom(Panel.Get(), {0, 0, 0}, {1, 1, 1}, kScaleTimeFactor * _animationTime, Engine::Ease::OutBack);
  CallWhenDone(FadeFrom(Panel.Get(), 0, _originPanelOpacity, _animationTime), std::move(callback));
}

void ZoomAnimation::Hide(Action callback) {
  FadeFrom(Background.Get(), _originBGOpacity, 0, _animationTime);
  ScaleFrom(Panel.Get(), {1, 1, 1}, {0, 0, 0}, kScaleTimeFactor * _animationTime, Engine::Ease::InBack);
  // Ends at the zero scale and alphas from which Show begins.
  CallWhenDone(FadeFrom(Panel.Get(), _originPanelOpacity, 0, _animationTime), std::move(callback));
}

}  // namespace Vesk
