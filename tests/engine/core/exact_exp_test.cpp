#include "engine/core/exact_exp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::ExactExp2;
using Engine::ExactLog2;

// Close to the library's double results (which stand in for the true
// values) over the ranges the interface's scale meets and beyond.
TEST(ExactExp, MatchesTheLibraryToADoublesLastPlaces) {
  for (int i = 1; i <= 40000; ++i) {
    const double x = i * 0.00037;
    EXPECT_NEAR(ExactLog2(x), std::log2(x), 4e-15 * std::max(1.0, std::fabs(std::log2(x)))) << x;
  }
  for (int i = -40000; i <= 40000; ++i) {
    const double y = i * 0.00091;
    EXPECT_NEAR(ExactExp2(y), std::exp2(y), 1e-15 * std::exp2(y)) << y;
  }
}

// Powers of two and their logarithms come out exact, so a screen at a whole
// multiple of the layout's reference gets a whole scale.
TEST(ExactExp, PowersOfTwoAreExact) {
  for (int e = -20; e <= 20; ++e) {
    EXPECT_EQ(ExactLog2(std::ldexp(1.0, e)), e);
    EXPECT_EQ(ExactExp2(e), std::ldexp(1.0, e));
  }
}

}  // namespace
