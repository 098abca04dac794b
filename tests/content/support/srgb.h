#pragma once
// sRGB colours for the colour checks: the encoded values a theme writes, the linear
// light they stand for, and CIELAB (D65) for colour differences.
#include "engine/core/math.h"

namespace ColourCheck {

struct Rgb {
  double r = 0, g = 0, b = 0;  // 0 to 1
};

struct Lab {
  double L = 0, a = 0, b = 0;
};

Rgb FromColor(const Engine::Color& color);  // alpha ignored
Rgb FromHex(unsigned rgb);                  // 0xRRGGBB

// sRGB transfer function (IEC 61966-2-1) and its inverse, per channel.
double ToLinear(double encoded);
double ToEncoded(double linear);
Rgb ToLinear(Rgb encoded);
Rgb ToEncoded(Rgb linear);

Lab ToLab(Rgb encoded);

}  // namespace ColourCheck
