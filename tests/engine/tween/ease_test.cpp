/*
 * Checks the easing function against known points, exact end values and the shape of the two Back
 * curves. The point table feeds a parameterised test, one case per row, while Scan samples a curve
 * at 1001 evenly spaced times to find its dip or peak. Values inside a curve are compared with a
 * tolerance, but both ends must match exactly.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/tween/ease.h"

namespace Engine {
namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

class EaseValueTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValueTest, MatchesCurve) {
  const EaseCase& c = GetParam();
  EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Points, EaseValueTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::OutQuad, 0.25f, 0.4375f},
                      EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
                      // t²((s+1)t − s) at s = 1.70158
                      EaseCase{Ease::InBack, 0.5f, -0.0876975f}, EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
                      // Outside [0, 1] time is clamped.
                      EaseCase{Ease::OutBack, -0.5f, 0.0f}, EaseCase{Ease::InBack, 1.5f, 1.0f}));

TEST(EaseValue, EveryCurveStartsAndEndsExactly) {
  constexpr std::array eases{Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InBack, Ease::OutBack};
  for (Ease ease : eases) {
    EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
  }
}

// The lowest (or highest) value over a fine scan, and where it happens.
struct Extreme {
  float value;
  float at;
};

Extreme Scan(Ease ease, bool lowest) {
  Extreme best{EaseValue(ease, 0.0f), 0.0f};
  for (int i = 1; i <= 1000; ++i) {
    const float t = static_cast<float>(i) / 1000.0f;
    const float v = EaseValue(ease, t);
    // Strict comparisons keep the earliest time when several samples tie.
    if (lowest ? v < best.value : v > best.value) best = {v, t};
  }
  return best;
}

TEST(EaseValue, InBackDipsAboutTenPercentBelowStart) {
  const Extreme dip = Scan(Ease::InBack, true);
  EXPECT_NEAR(dip.value, -0.10f, 0.005f);
  EXPECT_NEAR(dip.at, 0.42f, 0.01f);
}

TEST(EaseValue, OutBackOvershootsAboutTenPercentPastEnd) {
  const Extreme peak = Scan(Ease::OutBack, false);
  EXPECT_NEAR(peak.value, 1.10f, 0.005f);
  EXPECT_NEAR(peak.at, 0.58f, 0.01f);
}

TEST(EaseValue, OvershootShapesTheBackCurves) {
  // With no overshoot InBack is t³ and OutBack its mirror.
  EXPECT_NEAR(EaseValue(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);
  EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, 0.0f), 0.875f, 1e-6f);
  // More overshoot dips deeper: at 0.3 the value is 0.09 · (1.2 - 3) = -0.162, against about
  // -0.080 with the default.
  EXPECT_LT(EaseValue(Ease::InBack, 0.3f, 3.0f), EaseValue(Ease::InBack, 0.3f));
}

}  // namespace
}  // namespace Engine
