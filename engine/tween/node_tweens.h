#pragma once
// Tweens of scene objects: the shortcuts the game uses, each targeting the
// object's transform and ending silently if the object dies first.
#include <functional>

#include "engine/core/math.h"

namespace Engine {

class GameObject;

namespace Tweens {

// Moves the local position to `end` over `duration` seconds of game time,
// with the default ease (quadratic out); `onComplete` runs on arrival.
void LocalMove(GameObject* target, Vector3 end, float duration, std::function<void()> onComplete = {});

}  // namespace Tweens
}  // namespace Engine
