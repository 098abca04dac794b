/*
 * Registers the camera with its world and converts between screen pixels and world points. Both
 * conversions pass through a range of -1 to 1 across the screen, so they undo each other while the
 * screen and OrthographicSize are above zero.
 */
#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"

namespace Engine {

void Camera::JoinSystems() { world().Rendering().Cameras.Add(*this); }

void Camera::LeaveSystems() { world().Rendering().Cameras.Remove(*this); }

float Camera::Aspect() const {
  Vector2Int s = world().ScreenSize();
  return s.y == 0 ? 1.0f : static_cast<float>(s.x) / static_cast<float>(s.y);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector2Int s = world().ScreenSize();
  Vector3 cam = transform().Position();
  float w = s.x == 0 ? 1.0f : static_cast<float>(s.x);
  float h = s.y == 0 ? 1.0f : static_cast<float>(s.y);
  // On a 200 by 100 screen with size 5, x = 200 gives (2 - 1) * 5 * 2, ten units right of the
  // camera.
  return {cam.x + (2 * screen.x / w - 1) * OrthographicSize * Aspect(),
          cam.y + (2 * screen.y / h - 1) * OrthographicSize, cam.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 p) const {
  Vector2Int s = world().ScreenSize();
  Vector3 cam = transform().Position();
  float halfW = OrthographicSize * Aspect();
  return {((p.x - cam.x) / halfW + 1) * 0.5f * static_cast<float>(s.x),
          ((p.y - cam.y) / OrthographicSize + 1) * 0.5f * static_cast<float>(s.y), p.z - cam.z};
}

}  // namespace Engine
