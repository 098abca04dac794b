/*
 * Polls the primary pointer on each update and raises at most one event for it, at a world
 * position taken through the main camera, or at the raw screen position when there is none.
 */
#include "game/gameplay/input_controller.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_dispatcher.h"

namespace Gameplay {
namespace {
// Two points closer than this count as the same point.
constexpr float kSamePointSqr = 9.99999944e-11f;
}  // namespace

Engine::Vector3 InputController::pointerWorldPoint() const {
  Engine::Vector2 screen = world().GetInput().MousePosition();
  Engine::Camera* camera = world().MainCamera();
  if (!camera) return {screen.x, screen.y, 0};
  return camera->ScreenToWorldPoint({screen.x, screen.y, 0});
}

void InputController::Update() {
  if (!_enable) return;
  const Engine::Input& input = world().GetInput();
  if (input.GetMouseButtonDown(0)) {
    Engine::Vector3 p = pointerWorldPoint();
    touchBegan(p);
    // The first move is measured from the press, not from the previous drag.
    _lastPosition = p;
  } else if (input.GetMouseButton(0)) {
    Engine::Vector3 p = pointerWorldPoint();
    // _lastPosition stays put when a step is too small, so slow movement adds up until it counts.
    if ((p - _lastPosition).SqrMagnitude() >= kSamePointSqr) {
      touchMoved(p);
      _lastPosition = p;
    }
  } else if (input.GetMouseButtonUp(0)) {
    touchEnded(pointerWorldPoint());
  }
}

// Update does not ask this; listeners must check it themselves to ignore touches on the interface.
bool InputController::IsOnUI() const { return !world().Ui().RaycastAll(world().GetInput().MousePosition()).empty(); }

}  // namespace Gameplay
