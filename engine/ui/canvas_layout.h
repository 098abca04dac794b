#pragma once
// How the interface is laid out for a screen: a canvas's scale from its
// reference resolution, and each element's rectangle from its parent's,
// its anchors, pivot, anchored position and size delta.
#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace Engine {

// Blends (in log space) the ratios of screen to reference width and height:
// match 0 follows the width, 1 the height.
float CanvasScaleFactor(Vector2 referenceResolution, float matchWidthOrHeight, Vector2Int screen);

// The rectangle of an element (pixels, origin bottom left) inside its
// parent's; offsets and sizes are reference pixels, times scale.
ScreenRect LayoutRect(const UIRect& rect, const ScreenRect& parent, float scale);

}  // namespace Engine
