#pragma once
// The root of an interface tree drawn over the scene. Its scale follows the
// screen against a reference resolution, blending width and height matching.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Engine {

class Canvas : public ComponentOf<Canvas> {
 public:
  Vector2 ReferenceResolution{1080, 1920};
  float MatchWidthOrHeight = 0.5f;  // 0 = width, 1 = height
  int SortingOrder = 0;
  static constexpr auto SceneFields =
      Fields(&Canvas::ReferenceResolution, &Canvas::MatchWidthOrHeight, &Canvas::SortingOrder);
  float ScaleFactor() const;

 private:
  // The interface keeps the canvases enabled on active objects.
  void JoinSystems() override;
  void LeaveSystems() override;
};

// Groups a subtree: its alpha multiplies what is drawn under it, and it can
// stop the subtree from catching hits or from being interactable. A disabled
// group does nothing.
class CanvasGroup : public ComponentOf<CanvasGroup> {
 public:
  float Alpha = 1;
  bool Interactable = true;
  bool BlocksRaycasts = true;
  bool IgnoreParentGroups = false;
  static constexpr auto SceneFields = Fields(&CanvasGroup::Alpha, &CanvasGroup::Interactable,
                                             &CanvasGroup::BlocksRaycasts, &CanvasGroup::IgnoreParentGroups);
};

}  // namespace Engine
