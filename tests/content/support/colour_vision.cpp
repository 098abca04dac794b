/*
 * Decodes a colour to linear light, multiplies it by the matrix of the chosen kind and encodes the
 * result again.
 */
#include "content/support/colour_vision.h"

#include <algorithm>

namespace ColourCheck {
namespace {

using Matrix = double[3][3];

// Table of the paper, severity 1.0.
constexpr Matrix Protanopia{
    {0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}};
constexpr Matrix Deuteranopia{
    {0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};

}  // namespace

Rgb Simulate(Rgb encoded, Dichromacy kind) {
  const Matrix& m = kind == Dichromacy::Protanopia ? Protanopia : Deuteranopia;
  Rgb l = ToLinear(encoded);
  // Pure green under protanopia gives a red of 1.052583, and negative weights can push below 0,
  // hence the clamp before encoding.
  auto row = [&](int i) { return std::clamp(m[i][0] * l.r + m[i][1] * l.g + m[i][2] * l.b, 0.0, 1.0); };
  return ToEncoded(Rgb{row(0), row(1), row(2)});
}

}  // namespace ColourCheck
