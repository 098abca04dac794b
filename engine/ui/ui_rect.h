#pragma once
// The placement of an interface element: anchors within the parent's
// rectangle plus an offset and size in reference pixels, scaled by the canvas.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Engine {

struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;  // pixels, origin bottom left
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vector2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

class UIRect : public ComponentOf<UIRect> {
 public:
  Vector2 AnchorMin{0.5f, 0.5f};
  Vector2 AnchorMax{0.5f, 0.5f};
  Vector2 Pivot{0.5f, 0.5f};
  Vector2 AnchoredPosition;
  Vector2 SizeDelta{100, 100};
  static constexpr auto SceneFields =
      Fields(&UIRect::AnchorMin, &UIRect::AnchorMax, &UIRect::Pivot, &UIRect::AnchoredPosition, &UIRect::SizeDelta);

  // Stretches over the whole parent rectangle.
  void Fill() {
    AnchorMin = {0, 0};
    AnchorMax = {1, 1};
    SizeDelta = {0, 0};
    AnchoredPosition = {0, 0};
  }
  ScreenRect GetScreenRect() const;
  float CanvasScale() const;
};

}  // namespace Engine
