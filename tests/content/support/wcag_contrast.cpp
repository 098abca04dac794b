#include "content/support/wcag_contrast.h"

#include <algorithm>

namespace ColourCheck {

// WCAG 2 writes the sRGB threshold as 0.03928 rather than 0.04045; no 8-bit value
// falls between the two, so the one transfer function serves.
double RelativeLuminance(Rgb encoded) {
  Rgb l = ToLinear(encoded);
  return 0.2126 * l.r + 0.7152 * l.g + 0.0722 * l.b;
}

double ContrastRatio(Rgb first, Rgb second) {
  double a = RelativeLuminance(first), b = RelativeLuminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace ColourCheck
