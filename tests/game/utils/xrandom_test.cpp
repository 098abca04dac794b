/*
 * Checks the random draws by statistics: range bounds, an even spread, repeatability by seed and
 * the hit rate of chances. The generator's state is shared by all callers, so each test seeds it
 * before drawing. That fixes the sequence, and the tolerances then give the same verdict on every
 * run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "game/utils/xrandom.h"

namespace Utils {
namespace {

TEST(XRandom, IntegerRangesLeaveOutTheUpperBoundAndCoverTheRest) {
  XRandom::Seed(7);
  struct Case {
    int min, max;
  };
  for (Case c : {Case{0, 3}, Case{-2, 1}, Case{1, 100}, Case{0, 1}}) {
    std::map<int, int> seen;
    // Draws grow with the width, so each value is expected 200 times: 1 to 100 has 99 values and
    // takes 19800 draws.
    const int draws = 200 * (c.max - c.min);
    for (int i = 0; i < draws; ++i) ++seen[XRandom::Range(c.min, c.max)];
    EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << " to " << c.max;
    EXPECT_EQ(seen.begin()->first, c.min);
    EXPECT_EQ(seen.rbegin()->first, c.max - 1);
    for (auto [value, n] : seen) EXPECT_NEAR(n, 200, 60) << value << " in " << c.min << " to " << c.max;
  }
  EXPECT_EQ(XRandom::Range(5, 5), 5) << "an empty range gives its lower end";
  EXPECT_EQ(XRandom::Range(5, 2), 5);
  for (int i = 0; i < 1000; ++i) {
    // This width does not fit in an int, so computing it as a signed difference would overflow.
    int wide = XRandom::Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
  }
}

TEST(XRandom, FloatRangesStayBelowTheUpperBound) {
  XRandom::Seed(7);
  double sum = 0;
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) {
    float f = XRandom::Range(2.0f, 4.0f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LT(f, 4.0f);
    sum += f;
  }
  EXPECT_NEAR(sum / draws, 3.0, 0.02);
  EXPECT_EQ(XRandom::Range(1.5f, 1.5f), 1.5f);
}

TEST(XRandom, TheSameSeedGivesTheSameDraws) {
  auto draws = [](uint64_t seed) {
    XRandom::Seed(seed);
    std::vector<int> out;
    for (int i = 0; i < 50; ++i) out.push_back(XRandom::Range(0, 1000));
    return out;
  };
  EXPECT_EQ(draws(99), draws(99));
  EXPECT_NE(draws(99), draws(100));
  XRandom::Seed(99);
  EXPECT_EQ(XRandom::CurrentSeed(), 99u);
}

TEST(RandomHelper, ChancesComeTrueInTheirShare) {
  XRandom::Seed(11);
  struct Case {
    float chance, total, share;
  };
  // The share is chance over total, held between 0 and 1: 5 of 10 gives 0.5, 2 of 1 gives 1, and
  // -1 of 1 gives 0.
  const Case cases[] = {{0.025f, 1, 0.025f}, {5, 10, 0.5f}, {2.5f, 100, 0.025f}, {1, 1, 1}, {2, 1, 1}, {-1, 1, 0}};
  for (const Case& c : cases) {
    const int draws = 40000;
    int hits = 0;
    for (int i = 0; i < draws; ++i) hits += RandomHelper::Chance(c.chance, c.total);
    EXPECT_NEAR(hits / double(draws), c.share, 0.006) << c.chance << " of " << c.total;
  }
  int always = 0;
  for (int i = 0; i < 1000; ++i) always += RandomHelper::Chance01(1);
  // Certainty is compared exactly, since a single miss would be wrong.
  EXPECT_EQ(always, 1000);
  int rare = 0;
  for (int i = 0; i < 40000; ++i) rare += RandomHelper::Chance01(0.025f);
  EXPECT_NEAR(rare / 40000.0, 0.025, 0.006);
}

}  // namespace
}  // namespace Utils
