#pragma once
// What a colour looks like to a dichromat: the simulation of Machado, Oliveira and
// Fernandes (2009) at full severity, one 3x3 matrix applied in linear RGB.
#include "content/support/srgb.h"

namespace ColourCheck {

enum class Dichromacy { Protanopia, Deuteranopia };

// The encoded sRGB colour seen as such a viewer sees it, clamped to the sRGB gamut.
Rgb Simulate(Rgb encoded, Dichromacy kind);

}  // namespace ColourCheck
