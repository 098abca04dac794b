#pragma once
// Anti-aliased painting into bitmaps: shapes are given by their signed distance
// in pixels (negative inside) and painted over what is there, so every generated
// sprite gets the same smooth one-pixel edge.
#include <algorithm>
#include <cmath>

#include "engine/render/bitmap.h"

namespace Content {

// A point in a bitmap's pixel space: x to the right, y down, pixel (i, j) centred at (i + 0.5, j + 0.5).
struct Point {
  float x = 0, y = 0;
  Point operator+(Point o) const { return {x + o.x, y + o.y}; }
  Point operator-(Point o) const { return {x - o.x, y - o.y}; }
  Point operator*(float s) const { return {x * s, y * s}; }
};

inline float Length(Point p) { return std::sqrt(p.x * p.x + p.y * p.y); }

// An axis-aligned box in pixel space.
struct Box {
  float left = 0, top = 0, width = 0, height = 0;
  Point Centre() const { return {left + width / 2, top + height / 2}; }
  float Right() const { return left + width; }
  float Bottom() const { return top + height; }
  Box Inset(float by) const { return {left + by, top + by, width - 2 * by, height - 2 * by}; }
  static Box Of(const Engine::Bitmap& bitmap) {
    return {0, 0, static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
  }
};

// Straight (not premultiplied) colour with channels from 0 to 1.
struct Paint {
  float r = 1, g = 1, b = 1, a = 1;
  Paint WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Paint Scaled(float brightness) const { return {r * brightness, g * brightness, b * brightness, a}; }
};

// "#RRGGBB" written as 0xRRGGBB.
constexpr Paint Hex(unsigned rgb, float alpha = 1) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

inline Paint Mix(Paint from, Paint to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

inline float Smoothstep(float edge0, float edge1, float x) {
  float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// How much of a pixel a shape covers, from the signed distance at its centre:
// a box filter one pixel wide across the edge.
inline float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Paints `paint` over the pixel, `coverage` of it (source over, straight alpha).
inline void Blend(Engine::Rgba8& pixel, Paint paint, float coverage) {
  auto unit = [](std::uint8_t v) { return v / 255.0f; };
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  float sa = std::clamp(paint.a, 0.0f, 1.0f) * coverage;
  if (sa >= 1) {  // the inside of an opaque shape: most of every sprite
    pixel = {byte(paint.r), byte(paint.g), byte(paint.b), 255};
    return;
  }
  float da = unit(pixel.a);
  float oa = sa + da * (1 - sa);
  if (oa <= 0) {
    pixel = {};
    return;
  }
  auto channel = [&](float s, std::uint8_t d) { return (s * sa + unit(d) * da * (1 - sa)) / oa; };
  pixel = {byte(channel(paint.r, pixel.r)), byte(channel(paint.g, pixel.g)), byte(channel(paint.b, pixel.b)), byte(oa)};
}

// Paints a shape: `distance(point)` is its signed distance in pixels, `shade(point, inside)`
// the paint at a point `inside` pixels from its edge. Only pixels within `bounds` are visited.
template <typename Distance, typename Shade>
void FillShape(Engine::Bitmap& bitmap, Box bounds, Distance distance, Shade shade) {
  int x0 = std::max(0, static_cast<int>(std::floor(bounds.left)) - 1);
  int y0 = std::max(0, static_cast<int>(std::floor(bounds.top)) - 1);
  int x1 = std::min(bitmap.width, static_cast<int>(std::ceil(bounds.Right())) + 1);
  int y1 = std::min(bitmap.height, static_cast<int>(std::ceil(bounds.Bottom())) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      Point p{x + 0.5f, y + 0.5f};
      float d = distance(p);
      float coverage = Coverage(d);
      if (coverage <= 0) continue;
      Blend(bitmap.At(x, y), shade(p, -d), coverage);
    }
  }
}

template <typename Distance>
void FillShape(Engine::Bitmap& bitmap, Box bounds, Distance distance, Paint paint) {
  FillShape(bitmap, bounds, distance, [paint](Point, float) { return paint; });
}

}  // namespace Content
