#pragma once
// The root of an interface tree drawn over the scene. Its scale follows the
// screen against a reference resolution, blending width and height matching.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/tracked.h"

namespace Engine {

class Canvas : public ComponentOf<Canvas>, public Tracked<Canvas> {
 public:
  Vector2 ReferenceResolution{1080, 1920};
  float MatchWidthOrHeight = 0.5f;  // 0 = width, 1 = height
  int SortingOrder = 0;
  float ScaleFactor() const;
};

class CanvasGroup : public ComponentOf<CanvasGroup> {
 public:
  float Alpha = 1;
  bool Interactable = true;
  bool BlocksRaycasts = true;
  bool IgnoreParentGroups = false;
};

}  // namespace Engine
