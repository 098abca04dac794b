#pragma once
// Tweens of an opacity group's alpha. Each targets the group itself, so
// KillGroupTweens finds it, and dies without completing if the group goes.
#include "engine/tween/tween.h"

namespace Engine {
class CanvasGroup;
}

namespace Vesk {

// The group's alpha to `alpha` over `duration` seconds of game time (the
// default ease); SetUpdate(true) on the result makes it real time.
Engine::TweenHandle FadeGroup(Engine::CanvasGroup* group, float alpha, float duration);
Engine::TweenTargetKey GroupTweenKey(const Engine::CanvasGroup* group);
int KillGroupTweens(Engine::CanvasGroup* group, bool complete = false);

}  // namespace Vesk
