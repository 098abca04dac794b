#include "engine/core/exact_trig.h"

#include <cmath>

namespace Engine {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Taylor series on |x| <= pi/4, where their terms up to x^17 leave an error
// far below a float's last place. Horner form, each step one multiply and
// one add (the build never fuses them).
double SinSeries(double x) {
  const double x2 = x * x;
  double s = 1.0 / 355687428096000.0;  // 1/17!
  s = s * x2 - 1.0 / 1307674368000.0;  // 1/15!
  s = s * x2 + 1.0 / 6227020800.0;     // 1/13!
  s = s * x2 - 1.0 / 39916800.0;       // 1/11!
  s = s * x2 + 1.0 / 362880.0;         // 1/9!
  s = s * x2 - 1.0 / 5040.0;           // 1/7!
  s = s * x2 + 1.0 / 120.0;            // 1/5!
  s = s * x2 - 1.0 / 6.0;              // 1/3!
  return x + x * x2 * s;
}

double CosSeries(double x) {
  const double x2 = x * x;
  double c = 1.0 / 6402373705728000.0;  // 1/18!
  c = c * x2 - 1.0 / 20922789888000.0;  // 1/16!
  c = c * x2 + 1.0 / 87178291200.0;     // 1/14!
  c = c * x2 - 1.0 / 479001600.0;       // 1/12!
  c = c * x2 + 1.0 / 3628800.0;         // 1/10!
  c = c * x2 - 1.0 / 40320.0;           // 1/8!
  c = c * x2 + 1.0 / 720.0;             // 1/6!
  c = c * x2 - 1.0 / 24.0;              // 1/4!
  c = c * x2 + 0.5;                     // 1/2!
  return 1.0 - x2 * c;
}

// The angle reduced to an octant-free form: a quarter turn count and the rest
// in [-45, 45] degrees. fmod is exact, so the reduction rounds nowhere.
struct Reduced {
  int quarter;
  double radians;
};

Reduced Reduce(float degrees) {
  double d = std::fmod(static_cast<double>(degrees), 360.0);
  if (d < 0) d += 360.0;
  const int quarter = static_cast<int>((d + 45.0) / 90.0) % 4;
  const double rest = d - 90.0 * quarter;
  return {quarter, (rest > 180.0 ? rest - 360.0 : rest) * (kPi / 180.0)};
}

// The sine of a reduced angle `turns` quarter turns further on: a quarter
// turn on, the sine is the cosine, two on its negative, and so on.
float SineTurned(float degrees, int turns) {
  if (!std::isfinite(degrees)) return NAN;
  const Reduced r = Reduce(degrees);
  switch ((r.quarter + turns) % 4) {
    case 0:
      return static_cast<float>(SinSeries(r.radians));
    case 1:
      return static_cast<float>(CosSeries(r.radians));
    case 2:
      return static_cast<float>(-SinSeries(r.radians));
    default:
      return static_cast<float>(-CosSeries(r.radians));
  }
}

}  // namespace

float SinDegrees(float degrees) { return SineTurned(degrees, 0); }

float CosDegrees(float degrees) { return SineTurned(degrees, 1); }

}  // namespace Engine
