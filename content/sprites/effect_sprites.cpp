#include "content/sprites/effect_sprites.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/sprites/shape_distance.h"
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

Engine::Bitmap MakeBanner(int width, int height) {
  Engine::Bitmap bitmap(width, height);
  Box all = Box::Of(bitmap).Inset(1);
  float w = all.width, h = all.height;
  // The tails hang lower than the band and sit behind it; each ends in a V notch.
  float tailWidth = 0.16f * w, notch = 0.06f * w, tailTop = all.top + 0.28f * h, tailBottom = all.Bottom();
  float bandLeft = all.left + 0.1f * w, bandRight = all.Right() - 0.1f * w;
  Box band{bandLeft, all.top, bandRight - bandLeft, 0.78f * h};
  Paint tail = Hex(0xD08C00), fold = Hex(0x7A4E00), top = Hex(0xFFE07A), bottom = Hex(0xF0A800);

  std::vector<Point> leftTail{{all.left, tailTop},
                              {all.left + tailWidth, tailTop},
                              {all.left + tailWidth, tailBottom},
                              {all.left, tailBottom},
                              {all.left + notch, (tailTop + tailBottom) / 2}};
  std::vector<Point> rightTail;
  for (Point p : leftTail) rightTail.push_back({all.left + all.Right() - p.x, p.y});
  for (const auto& shape : {leftTail, rightTail})
    FillShape(
        bitmap, all, [&](Point p) { return PolygonDistance(p, shape); }, tail);

  // Where a tail folds under the band, a dark triangle.
  std::vector<Point> leftFold{
      {bandLeft, band.Bottom()}, {all.left + tailWidth, band.Bottom()}, {all.left + tailWidth, tailBottom}};
  std::vector<Point> rightFold;
  for (Point p : leftFold) rightFold.push_back({all.left + all.Right() - p.x, p.y});
  for (const auto& shape : {leftFold, rightFold})
    FillShape(
        bitmap, all, [&](Point p) { return PolygonDistance(p, shape); }, fold);

  float radius = 0.12f * band.height;
  FillShape(
      bitmap, band, [&](Point p) { return RoundedBoxDistance(p, band, radius); },
      [&](Point p, float inside) {
        Paint paint = Mix(top, bottom, std::clamp((p.y - band.top) / band.height, 0.0f, 1.0f));
        // A light line just inside the edge, like stitching on a ribbon.
        float from = std::max(2.0f, 0.06f * band.height), to = from + std::max(1.0f, 0.025f * band.height);
        float onStitch = Smoothstep(from - 0.5f, from + 0.5f, inside) * (1 - Smoothstep(to - 0.5f, to + 0.5f, inside));
        return Mix(paint, Paint{1, 1, 1, 1}, 0.55f * onStitch);
      });
  return bitmap;
}

}  // namespace Content
