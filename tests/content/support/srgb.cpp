/*
 * Converts colours from encoded sRGB to linear light and back, and from encoded sRGB through XYZ
 * to Lab.
 */
#include "content/support/srgb.h"

#include <cmath>

namespace ColourCheck {

Rgb FromColor(const Engine::Color& color) { return {color.r, color.g, color.b}; }

// 0x56B4E9 gives a red of 0x56 / 255, about 0.337.
Rgb FromHex(unsigned rgb) { return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0}; }

double ToLinear(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
double ToEncoded(double v) { return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055; }
Rgb ToLinear(Rgb c) { return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)}; }
Rgb ToEncoded(Rgb c) { return {ToEncoded(c.r), ToEncoded(c.g), ToEncoded(c.b)}; }

Lab ToLab(Rgb encoded) {
  Rgb l = ToLinear(encoded);
  // Linear sRGB to CIE XYZ, then XYZ relative to the D65 white.
  double x = (0.4124564 * l.r + 0.3575761 * l.g + 0.1804375 * l.b) / 0.95047;
  // Needs no division, since the weights already add up to 1 for white.
  double y = 0.2126729 * l.r + 0.7151522 * l.g + 0.0721750 * l.b;
  double z = (0.0193339 * l.r + 0.1191920 * l.g + 0.9503041 * l.b) / 1.08883;
  auto f = [](double t) {
    constexpr double delta = 6.0 / 29;
    // A straight line replaces the cube root near 0, where the root is too steep. Black gives
    // 4/29, and 116 * 4/29 - 16 makes its L 0.
    return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

}  // namespace ColourCheck
