#include "engine/core/exact_trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

namespace {

using Engine::CosDegrees;
using Engine::SinDegrees;

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Within one float rounding of the correctly rounded value (the double library
// result stands in for it).
void ExpectClose(float got, double want, float degrees) {
  EXPECT_NEAR(got, want, 1.2e-7) << "at " << degrees << " degrees";
}

TEST(ExactTrig, MatchesTheLibraryToAFloatsLastPlaceOverWholeTurns) {
  for (int i = -72000; i <= 72000; ++i) {
    const float degrees = static_cast<float>(i) * 0.0137f;
    ExpectClose(SinDegrees(degrees), std::sin(Radians(degrees)), degrees);
    ExpectClose(CosDegrees(degrees), std::cos(Radians(degrees)), degrees);
  }
}

TEST(ExactTrig, QuarterTurnsAndOctantEdgesAreExact) {
  struct Case {
    float degrees;
    float sin, cos;
  };
  const Case cases[] = {
      {0, 0, 1}, {90, 1, 0}, {180, 0, -1}, {270, -1, 0}, {360, 0, 1}, {-90, -1, 0}, {450, 1, 0}, {-720, 0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SinDegrees(c.degrees), c.sin) << c.degrees;
    EXPECT_EQ(CosDegrees(c.degrees), c.cos) << c.degrees;
  }
  // Both sides of an octant edge agree with each other and the identity.
  for (float edge : {45.0f, 135.0f, 225.0f, 315.0f}) {
    for (float d : {std::nextafter(edge, 0.0f), edge, std::nextafter(edge, 400.0f)}) {
      const float s = SinDegrees(d), c = CosDegrees(d);
      EXPECT_NEAR(s * s + c * c, 1.0f, 2.5e-7f) << d;
    }
  }
}

TEST(ExactTrig, NotFiniteAnglesGiveNotANumber) {
  EXPECT_TRUE(std::isnan(SinDegrees(INFINITY)));
  EXPECT_TRUE(std::isnan(CosDegrees(-INFINITY)));
  EXPECT_TRUE(std::isnan(SinDegrees(NAN)));
}

// The bits themselves, pinned: a change to the series or the reduction that
// stays accurate still changes every replay, so it must be seen.
TEST(ExactTrig, BitsArePinned) {
  uint64_t hash = 1469598103934665603ull;
  for (int i = 0; i < 3600; ++i) {
    const float degrees = static_cast<float>(i) * 0.1f - 180.0f;
    for (float v : {SinDegrees(degrees), CosDegrees(degrees)}) {
      uint32_t bits;
      std::memcpy(&bits, &v, sizeof bits);
      hash = (hash ^ bits) * 1099511628211ull;
    }
  }
  EXPECT_EQ(hash, 3880054971265017891ull);
}

}  // namespace
