#include "content/sprites/effect_sprites.h"

#include <algorithm>
#include <cmath>

#include "content/sprites/sprite_paint.h"

namespace Content {
namespace {

// Paints white with the alpha `alphaAt(r, angle)` at each pixel, r from 0 at the centre
// to 1 at the edge of the ellipse inscribed in the bitmap.
template <typename Alpha>
Engine::Bitmap RadialWhite(int width, int height, Alpha alphaAt) {
  Engine::Bitmap bitmap(width, height);
  float cx = width / 2.0f, cy = height / 2.0f;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float dx = (x + 0.5f - cx) / cx, dy = (y + 0.5f - cy) / cy;
      float r = std::sqrt(dx * dx + dy * dy);
      float alpha = r >= 1 ? 0.0f : std::clamp(alphaAt(r, std::atan2(dy, dx)), 0.0f, 1.0f);
      bitmap.At(x, y) = {255, 255, 255, static_cast<std::uint8_t>(std::lround(alpha * 255))};
    }
  }
  return bitmap;
}

}  // namespace

Engine::Bitmap MakeBurst(int width, int height) {
  return RadialWhite(width, height, [](float r, float angle) {
    float fadeOut = 1 - Smoothstep(0.55f, 1.0f, r);  // nothing left at the edge
    float ring = std::exp(-std::pow((r - 0.62f) / 0.12f, 2.0f));
    float core = 0.35f * (1 - Smoothstep(0.0f, 0.6f, r));
    float rays = std::pow(std::max(0.0f, std::cos(8 * angle)), 8.0f) * Smoothstep(0.1f, 0.5f, r);
    return fadeOut * std::max({ring, core, 0.8f * rays});
  });
}

Engine::Bitmap MakeParticle(int width, int height) {
  return RadialWhite(width, height, [](float r, float) { return std::pow(1 - Smoothstep(0.0f, 1.0f, r), 1.5f); });
}

}  // namespace Content
