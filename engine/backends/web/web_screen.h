#pragma once
// The page's canvas as the screen: page.js fits it to the viewport in
// portrait with a backing store at the device's pixel density.
#include "engine/core/math.h"

namespace Engine::Web {

// The canvas's backing store in device pixels.
Vector2Int CanvasBackingSize();
// Canvas pixels per CSS pixel.
float CanvasPixelRatio();

}  // namespace Engine::Web
