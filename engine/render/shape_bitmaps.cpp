/*
 * Rasterises a rounded rectangle by turning each pixel centre's distance to the outline into
 * alpha, and gives the matching border for sliced drawing.
 */
#include "engine/render/shape_bitmaps.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Bitmap RoundedRectBitmap(int width, int height, float radius, Rgba8 color) {
  Bitmap b(std::max(width, 0), std::max(height, 0));
  float hw = static_cast<float>(b.width) * 0.5f, hh = static_cast<float>(b.height) * 0.5f;
  float r = std::clamp(radius, 0.0f, std::min(hw, hh));
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      // Distance outside the rectangle shrunk by r, less r: negative inside.
      float dx = std::max(std::fabs(static_cast<float>(x) + 0.5f - hw) - (hw - r), 0.0f);
      float dy = std::max(std::fabs(static_cast<float>(y) + 0.5f - hh) - (hh - r), 0.0f);
      float inside = r - std::sqrt(dx * dx + dy * dy);
      // With r at 0 each centre has distance 0, which would give the whole rectangle half
      // coverage.
      if (r == 0) inside = 1;
      float coverage = std::clamp(inside + 0.5f, 0.0f, 1.0f);
      b.At(x, y) = {color.r, color.g, color.b, static_cast<std::uint8_t>(std::lround(coverage * color.a))};
    }
  return b;
}

SpriteBorder RoundedRectBorder(float radius) {
  // Rounded up plus one texel: radius 4.5 gives 6, a negative radius 1.
  float edge = std::ceil(std::max(radius, 0.0f)) + 1;
  return {edge, edge, edge, edge};
}

}  // namespace Engine
