#include "engine/core/exact_exp.h"

#include <cmath>

namespace Engine {

namespace {
constexpr double kLn2 = 0.69314718055994530942;
constexpr double kSqrtHalf = 0.70710678118654752440;
}  // namespace

double ExactLog2(double x) {
  int exponent = 0;
  double f = std::frexp(x, &exponent);  // [0.5, 1)
  if (f < kSqrtHalf) {
    f *= 2;
    --exponent;
  }
  // ln f = 2 atanh t with t = (f - 1) / (f + 1), |t| < 0.172: the odd series
  // has shrunk below a double's last place by its twelfth term.
  const double t = (f - 1) / (f + 1), t2 = t * t;
  double power = t, sum = 0;
  for (int k = 1; k <= 25; k += 2) {
    sum += power / k;
    power *= t2;
  }
  return exponent + 2 * sum / kLn2;
}

double ExactExp2(double y) {
  const double whole = std::floor(y + 0.5);
  // 2^r = e^(r ln 2) with |r ln 2| <= 0.347: twenty terms of the series.
  const double r = (y - whole) * kLn2;
  double term = 1, sum = 1;
  for (int k = 1; k <= 20; ++k) {
    term = term * r / k;
    sum += term;
  }
  return std::ldexp(sum, static_cast<int>(whole));
}

}  // namespace Engine
