#pragma once
// Text legibility as WCAG 2 measures it: relative luminance and contrast ratio
// (1 to 21; 4.5 is the least for normal text at level AA).
#include "content/support/srgb.h"

namespace ColourCheck {

double RelativeLuminance(Rgb encoded);
double ContrastRatio(Rgb first, Rgb second);  // order does not matter

}  // namespace ColourCheck
