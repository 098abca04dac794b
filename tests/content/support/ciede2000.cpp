/*
 * Measures how different two colours look, as a single distance that is 0 for equal ones. Encoded
 * colours are first converted to Lab. The Lab overload then stretches the a axis for greyish
 * colours, takes differences in lightness, chroma and hue, and divides each by a weight that
 * depends on the pair's mean before combining them.
 */
#include "content/support/ciede2000.h"

#include <cmath>
#include <numbers>

namespace ColourCheck {
namespace {

constexpr double Degrees = 180 / std::numbers::pi;

double Radians(double degrees) { return degrees / Degrees; }

// Hue angle in degrees from 0 to 360; 0 for a neutral colour.
double Hue(double a, double b) {
  if (a == 0 && b == 0) return 0;
  double h = std::atan2(b, a) * Degrees;
  return h < 0 ? h + 360 : h;
}

double Pow7Ratio(double c) {
  double c7 = std::pow(c, 7);
  return std::sqrt(c7 / (c7 + std::pow(25.0, 7)));
}

}  // namespace

double DeltaE2000(const Lab& x, const Lab& y) {
  double meanC = (std::hypot(x.a, x.b) + std::hypot(y.a, y.b)) / 2;
  // Runs from 0.5 for neutral colours down towards 0 for vivid ones, so a grows by at most half.
  double g = 0.5 * (1 - Pow7Ratio(meanC));
  double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
  double c1 = std::hypot(a1, x.b), c2 = std::hypot(a2, y.b);
  double h1 = Hue(a1, x.b), h2 = Hue(a2, y.b);

  double dL = y.L - x.L, dC = c2 - c1;
  double dh = 0;
  if (c1 * c2 != 0) {
    dh = h2 - h1;
    // Takes the short way round the circle: hues 350 and 10 give -340, which becomes 20.
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  double dH = 2 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2));

  double meanL = (x.L + y.L) / 2, meanCp = (c1 + c2) / 2;
  // If either colour is neutral its hue is 0, so the plain sum is the other one's hue.
  double meanH = h1 + h2;
  if (c1 * c2 != 0) {
    if (std::abs(h1 - h2) <= 180) {
      meanH = (h1 + h2) / 2;
    } else {
      // Hues 350 and 20 add up to 370, and (370 - 360) / 2 gives 5, on the short arc between them,
      // where a plain mean would give 185.
      meanH = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
  }
  double t = 1 - 0.17 * std::cos(Radians(meanH - 30)) + 0.24 * std::cos(Radians(2 * meanH)) +
             0.32 * std::cos(Radians(3 * meanH + 6)) - 0.20 * std::cos(Radians(4 * meanH - 63));
  double dTheta = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
  double rC = 2 * Pow7Ratio(meanCp);
  double sL = 1 + 0.015 * std::pow(meanL - 50, 2) / std::sqrt(20 + std::pow(meanL - 50, 2));
  double sC = 1 + 0.045 * meanCp;
  double sH = 1 + 0.015 * meanCp * t;
  double rT = -std::sin(Radians(2 * dTheta)) * rC;

  double l = dL / sL, c = dC / sC, h = dH / sH;
  return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

double DeltaE2000(Rgb first, Rgb second) { return DeltaE2000(ToLab(first), ToLab(second)); }

}  // namespace ColourCheck
