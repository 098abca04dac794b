/*
 * Mixes paints, eases between two edges and lays a straight-alpha paint over an 8-bit pixel. Blend
 * computes in floats from 0 to 1 and rounds to bytes at the end.
 */
#include "content/sprites/sprite_paint.h"

namespace Content {

Paint Mix(Paint from, Paint to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

float Smoothstep(float edge0, float edge1, float x) {
  float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

void Blend(Engine::Rgba8& pixel, Paint paint, float coverage) {
  auto unit = [](std::uint8_t v) { return v / 255.0f; };
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  float sa = std::clamp(paint.a, 0.0f, 1.0f) * coverage;
  float da = unit(pixel.a);
  float oa = sa + da * (1 - sa);
  if (oa <= 0) {
    pixel = {};
    return;
  }
  // Dividing by oa keeps colour unpremultiplied: white at half coverage over a clear pixel stays
  // white, with alpha 128.
  auto channel = [&](float s, std::uint8_t d) { return (s * sa + unit(d) * da * (1 - sa)) / oa; };
  pixel = {byte(channel(paint.r, pixel.r)), byte(channel(paint.g, pixel.g)), byte(channel(paint.b, pixel.b)), byte(oa)};
}

}  // namespace Content
