#pragma once
// Shapes drawn in code for sprites: a rounded rectangle with a soft edge one
// pixel wide, in one colour on transparency.
#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"

namespace Engine {

// radius is clamped to half the shorter side; 0 gives a plain rectangle.
Bitmap RoundedRectBitmap(int width, int height, float radius, Rgba8 color = {255, 255, 255, 255});
// The border that keeps such a rectangle's corners round when drawn sliced.
SpriteBorder RoundedRectBorder(float radius);

}  // namespace Engine
