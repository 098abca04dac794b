/*
 * Feeds runs of frame times to FrameTicks::Next and checks the intervals it hands back. Display
 * makes up a jittery screen's frame times, TicksFor turns the returned seconds into tick counts,
 * and Changes counts how often the interval moves. The object carries time over from one call to
 * the next, so each run needs a FrameTicks of its own, fed in frame order.
 */
#include "engine/backend/frame_ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using Engine::FrameTicks;
using Engine::kTicksPerSecond;

// The intervals a run of measured frames is given, in ticks.
std::vector<int64_t> TicksFor(const std::vector<double>& measured) {
  FrameTicks ticks;
  std::vector<int64_t> given;
  for (double seconds : measured) {
    const double interval = ticks.Next(seconds);
    // Rounding finds the nearest whole count, and the exact comparison below then requires Next to
    // return the very double that count divided by kTicksPerSecond gives.
    const double whole = std::round(interval * kTicksPerSecond);
    EXPECT_EQ(whole / kTicksPerSecond, interval) << "not whole ticks: " << interval;
    given.push_back(static_cast<int64_t>(whole));
  }
  return given;
}

int Changes(const std::vector<int64_t>& ticks) {
  int changes = 0;
  // A lone odd interval counts twice: 10, 11, 10 is two changes. Empty and single-entry runs give
  // 0.
  for (std::size_t i = 1; i < ticks.size(); ++i) changes += ticks[i] != ticks[i - 1];
  return changes;
}

// A display's frames: each at its refresh's moment, give or take the jitter
// of whoever measures them.
std::vector<double> Display(double hertz, double jitterSeconds, int frames, unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> jitter(0, jitterSeconds);
  std::vector<double> measured;
  double last = 0;
  for (int i = 1; i <= frames; ++i) {
    // The jitter shifts the moment and not the interval, so errors never add up: a frame seen late
    // makes the next one short.
    const double at = i / hertz + jitter(random);
    measured.push_back(std::max(0.0, at - last));
    last = at;
  }
  return measured;
}

TEST(FrameTicks, AFixedClockRunsAsItIs) {
  FrameTicks ticks;
  for (int i = 0; i < 100; ++i) ASSERT_EQ(ticks.Next(1.0 / 60.0), 1.0 / 60.0) << i;
  FrameTicks third;
  EXPECT_EQ(third.Next(1.0 / 3.0), 1.0 / 3.0);
}

TEST(FrameTicks, ASteadyPaceHoldsOneIntervalThroughItsJitter) {
  struct Case {
    const char* name;
    std::vector<double> measured;
    // At 59.94 Hz a frame lasts 10.01 ticks, so 9000 frames owe about 90 extra ticks. Each given
    // as a lone 11 among 10s makes two changes, about 180 in all, hence a limit of 200.
    int maxChanges;
  };
  const Case cases[] = {
      {"60 Hz, measured to a tenth of a millisecond", Display(60, 0.0001, 9000, 1), 10},
      {"59.94 Hz, half a millisecond of jitter", Display(59.94, 0.0005, 9000, 2), 200},
      {"60 Hz, a millisecond of jitter", Display(60, 0.001, 9000, 3), 600},
      {"120 Hz", Display(120, 0.0003, 9000, 4), 100},
  };
  for (const Case& c : cases) {
    const std::vector<int64_t> given = TicksFor(c.measured);
    EXPECT_LE(Changes(given), c.maxChanges) << c.name;
  }
}

TEST(FrameTicks, AStallIsCaughtUpInItsOwnFrame) {
  std::vector<double> measured(20, 1.0 / 60.0);
  // 0.25 s is 150 ticks where a normal frame has 10. The frame after must be back at 10, with
  // nothing of the stall left over.
  measured[10] = 0.25;
  const std::vector<int64_t> given = TicksFor(measured);
  EXPECT_EQ(given[9], 10);
  EXPECT_EQ(given[10], 150);
  EXPECT_EQ(given[11], 10);
  EXPECT_EQ(given[19], 10);
}

// Whatever the frames measure, the game's time never strays from real time
// by more than its slack (three ticks) and half a tick, and no interval is
// negative.
TEST(FrameTicks, TheGamesTimeKeepsToRealTime) {
  std::mt19937 random(5);
  for (int round = 0; round < 50; ++round) {
    FrameTicks ticks;
    std::uniform_real_distribution<double> pace(0.002, 0.05);
    const double base = pace(random);
    std::uniform_real_distribution<double> wobble(0, base);
    double real = 0, game = 0;
    for (int i = 0; i < 2000; ++i) {
      // About one frame in fifty is a hitch of up to ten times the base pace; the others lie
      // between half and one and a half times it.
      double seconds = random() % 50 == 0 ? wobble(random) * 10 : base + wobble(random) - base / 2;
      if (random() % 200 == 0) seconds = 0;
      real += seconds;
      const double interval = ticks.Next(seconds);
      ASSERT_GE(interval, 0);
      game += interval;
      // The 1e-6 absorbs the rounding that builds up in the two floating-point sums.
      ASSERT_LE(std::fabs(real - game) * kTicksPerSecond, 3.5 + 1e-6) << "round " << round << " frame " << i;
    }
  }
}

}  // namespace
