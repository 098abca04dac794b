#pragma once
// An orthographic camera looking along +z; converts screen pixels (origin
// bottom left) to world points.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Engine {

class Camera : public ComponentOf<Camera> {
 public:
  float OrthographicSize = 5;
  bool IsMain = true;
  Color BackgroundColor{0.1f, 0.1f, 0.12f, 1};
  static constexpr auto SceneFields = Fields(&Camera::OrthographicSize, &Camera::IsMain, &Camera::BackgroundColor);

  float Aspect() const;
  // x and y follow the screen point; z is the camera's own z plus the
  // point's z, as the engine it mirrors does.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;

 private:
  // The world keeps its enabled cameras, so finding the main one scans nothing.
  void JoinSystems() override;
  void LeaveSystems() override;
};

}  // namespace Engine
