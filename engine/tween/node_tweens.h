#pragma once
// Tweens of scene objects: the shortcuts the game uses. Each targets the
// object's transform (so Kill(object) finds it) and dies silently, without
// its completion, if the object is destroyed first.
#include <functional>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace Engine {

class GameObject;

namespace Tweens {

using Callback = std::function<void()>;

// Local position to `end` over `duration` seconds of game time, default ease.
TweenHandle LocalMove(GameObject* target, Vector3 end, float duration, Callback onComplete = {});
// Local y only; x and z stay free for others to move meanwhile.
TweenHandle LocalMoveY(GameObject* target, float y, float duration, Callback onComplete = {});
TweenHandle Scale(GameObject* target, Vector3 end, float duration, Callback onComplete = {});
// Springs the local scale out by `punch` and back to where it was.
TweenHandle PunchScale(GameObject* target, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1,
                       Callback onComplete = {});
// Shakes the local position around where it was and ends exactly there.
TweenHandle ShakePosition(GameObject* target, float duration, float strength = 1, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true, Callback onComplete = {});
// Kills the tweens whose target is this object's transform.
int Kill(GameObject* target, bool complete = false);

}  // namespace Tweens
}  // namespace Engine
