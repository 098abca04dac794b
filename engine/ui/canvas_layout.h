#pragma once
// How the interface is laid out for a screen: a canvas's scale from its
// reference resolution, each element's rectangle from its parent's, its
// anchors, pivot, anchored position and size delta, and where its object's
// transform (a tween's scale about the pivot, an offset) puts it on screen.
#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace Engine {

class Transform;

// Blends (in log space) the ratios of screen to reference width and height:
// match 0 follows the width, 1 the height.
float CanvasScaleFactor(Vector2 referenceResolution, float matchWidthOrHeight, Vector2Int screen);

// The rectangle of an element (pixels, origin bottom left) inside its
// parent's; offsets and sizes are reference pixels, times scale.
ScreenRect LayoutRect(const UIRect& rect, const ScreenRect& parent, float scale);

// Where the laid-out pixels of an element land on screen: a scale, then an
// offset (pixels, origin bottom left). Elements are laid out as if nothing
// were scaled or moved; the transforms of an element and of everything above
// it then compose into this one mapping.
struct UiTransform {
  Vector2 scale{1, 1};
  Vector2 offset{0, 0};

  Vector2 Apply(Vector2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
  // A negative scale flips the rectangle; it is returned with a positive size.
  ScreenRect Apply(const ScreenRect& r) const;
  bool IsIdentity() const { return scale.x == 1 && scale.y == 1 && offset.x == 0 && offset.y == 0; }

  // The mapping of a child laid out at `rect` with that pivot, whose object's
  // transform scales it about the pivot and moves it by its local position
  // (reference pixels, times the canvas scale).
  UiTransform Child(const ScreenRect& rect, Vector2 pivot, const Transform& transform, float canvasScale) const;
};

}  // namespace Engine
