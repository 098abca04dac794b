// Punch and shake waypoint tweens: counts, segment timing, waypoints and landing on the
// start value.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/tween/tween_manager.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

struct CountCase {
  int vibrato;
  float duration;
  int expected;
};

TEST(WaypointCount, IsVibratoTimesDurationTruncatedButAtLeastTwo) {
  // 10 × 0.15 is 1.5, which truncates to 1 and is raised to 2, while 10 × 0.35 is 3.5 and becomes
  // 3. A vibrato of zero also gives 2: one waypoint out and one back.
  const CountCase cases[] = {{10, 0.15f, 2}, {5, 0.2f, 2}, {10, 1.0f, 10}, {10, 0.35f, 3}, {0, 1.0f, 2}};
  for (const CountCase& c : cases) {
    EXPECT_EQ(WaypointCount(c.vibrato, c.duration), c.expected) << c.vibrato << " x " << c.duration;
  }
}

TEST(SegmentDurations, GrowLinearlyAndSumToTheDuration) {
  // Segment i, counted from 1, gets the share i / (1 + ... + n) of the duration. For two segments
  // that is one third and two thirds, so 0.15 s splits into 0.05 and 0.10.
  EXPECT_THAT(GrowingSegmentDurations(2, 0.15f), Pointwise(FloatNear(1e-6f), {0.05f, 0.10f}));
  EXPECT_THAT(GrowingSegmentDurations(2, 0.2f), Pointwise(FloatNear(1e-6f), {1.0f / 15.0f, 2.0f / 15.0f}));

  const std::vector<float> ten = GrowingSegmentDurations(10, 1.0f);
  float sum = 0.0f;
  for (std::size_t i = 0; i < ten.size(); ++i) {
    // The divisor is 1 + 2 + ... + 10 = 55.
    EXPECT_NEAR(ten[i], static_cast<float>(i + 1) / 55.0f, 1e-6f);
    sum += ten[i];
  }
  EXPECT_NEAR(sum, 1.0f, 1e-5f);
  EXPECT_THAT(EqualSegmentDurations(4, 1.0f), ElementsAre(0.25f, 0.25f, 0.25f, 0.25f));
}

TEST(PunchOffsets, AlternateAndShrinkToZero) {
  // Offset i, counted from 0, has the size punch · (1 - i / count), and odd ones point the other
  // way, scaled by the elasticity. The last would be -0.1 here but is forced to zero, so that the
  // tween ends on its start value.
  EXPECT_THAT(PunchOffsets(1.0f, 10, 1.0f),
              Pointwise(FloatNear(1e-6f), {1.0f, -0.9f, 0.8f, -0.7f, 0.6f, -0.5f, 0.4f, -0.3f, 0.2f, 0.0f}));
  // No elasticity: the rebounds stop at the rest value instead of passing it.
  EXPECT_THAT(PunchOffsets(2.0f, 5, 0.0f), Pointwise(FloatNear(1e-6f), {2.0f, 0.0f, 1.2f, 0.0f, 0.0f}));
  // Elasticity above 1 is clamped.
  EXPECT_THAT(PunchOffsets(1.0f, 4, 3.0f), Pointwise(FloatNear(1e-6f), {1.0f, -0.75f, 0.5f, 0.0f}));
}

class PunchTweenTest : public ::testing::Test {
 protected:
  TweenHandle PunchScale(float punch, const PunchSettings& settings) {
    return manager.Punch<float>([this] { return scale; }, [this](const float& v) { scale = v; }, punch, settings);
  }

  TweenManager manager;
  float scale = 1.0f;
};

TEST_F(PunchTweenTest, ShortPulseIsTwoOutQuadSwingsBackToTheStart) {
  // 0.15 s, vibrato 10: out in 0.05 s, back in 0.10 s.
  PunchScale(1.01f, {.duration = 0.15f, .vibrato = 10, .elasticity = 1.0f})->SetEase(Ease::Linear);
  // Each swing eases on its own: half of the first 0.05 s is OutQuad at 0.5, or 0.75 of the way,
  // giving 1.7575. These numbers also show that the Linear ease set on the punch has no effect.
  const std::pair<float, float> frames[] = {
      {0.025f, 1.0f + 1.01f * 0.75f},  // half the first swing, OutQuad
      {0.025f, 2.01f},                 // the peak
      {0.05f, 2.01f - 1.01f * 0.75f},  // half the way back, OutQuad
  };
  for (const auto& [delta, expected] : frames) {
    manager.Update(delta, delta);
    EXPECT_NEAR(scale, expected, 1e-5f);
  }
  manager.Update(0.05f, 0.05f);
  // The comparison is exact because the last segment must land on the start value itself, without
  // rounding left over from the swings.
  EXPECT_EQ(scale, 1.0f);
  EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(PunchTweenTest, WaypointsAreOffsetsFromTheValueAtStartup) {
  scale = 3.0f;
  std::vector<float> waypoints;
  const std::vector<float> durations = GrowingSegmentDurations(10, 1.0f);
  PunchScale(0.5f, {.duration = 1.0f, .vibrato = 10, .elasticity = 1.0f});
  // Stepping by the segment durations ends each frame on a waypoint. The offsets all count from
  // the start value 3: the second is 3 - 0.45 = 2.55, not 0.45 below the first peak.
  for (float d : durations) {
    manager.Update(d, d);
    waypoints.push_back(scale);
  }
  EXPECT_THAT(waypoints, Pointwise(FloatNear(1e-4f), {3.5f, 2.55f, 3.4f, 2.65f, 3.3f, 2.75f, 3.2f, 2.85f, 3.1f, 3.0f}));
}

TEST_F(PunchTweenTest, KilledMidSwingLeavesTheValueDisplaced) {
  PunchScale(1.0f, {.duration = 0.15f})->SetTarget(7);
  // The first 0.05 s of a 0.15 s punch ends on the peak, 1 + 1 = 2. A kill does not bring the
  // value back to its start.
  manager.Update(0.05f, 0.05f);
  manager.Kill(7);
  EXPECT_NEAR(scale, 2.0f, 1e-5f);
}

TEST_F(PunchTweenTest, WorksOnThreeComponentValues) {
  TweenVec3 value{1.0f, 2.0f, 3.0f};
  // The third component of the punch is zero, so only x and y swing.
  manager.Punch<TweenVec3>([&] { return value; }, [&](const TweenVec3& v) { value = v; }, {1.0f, 1.0f, 0.0f},
                           {.duration = 0.15f});
  manager.Update(0.05f, 0.05f);
  EXPECT_NEAR(value.x, 2.0f, 1e-5f);
  EXPECT_NEAR(value.y, 3.0f, 1e-5f);
  manager.Update(0.1f, 0.1f);
  EXPECT_EQ(value, (TweenVec3{1.0f, 2.0f, 3.0f}));
}

// Hands out scripted values and remembers the ranges asked for.
class ScriptedRandom {
 public:
  // The script needs a value for every draw that will be made, since taking from an empty deque is
  // undefined.
  explicit ScriptedRandom(std::vector<float> values) : _values(values.begin(), values.end()) {}

  // The returned function refers to this object, which must therefore outlive its use, also inside
  // a manager given it through SetRandom. The range is only recorded: scripted values are neither
  // scaled nor clamped to it.
  TweenRandom Source() {
    return [this](float min, float max) {
      ranges.emplace_back(min, max);
      const float v = _values.front();
      _values.pop_front();
      return v;
    };
  }

  std::vector<std::pair<float, float>> ranges;

 private:
  std::deque<float> _values;
};

float Deg(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

void ExpectNear(const TweenVec3& actual, const TweenVec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(ShakeOffsets, BoardShakeHasOneTurnedWaypointThenZero) {
  // 5 × 0.2 gives one waypoint, raised to two, and the last is always zero and draws nothing. The
  // one real waypoint takes two draws, first the angle in the plane (30) and then the turn about
  // the up axis (60).
  ScriptedRandom random({30.0f, 60.0f});
  const std::vector<TweenVec3> offsets =
      ShakeOffsets({.duration = 0.2f, .strength = 0.15f, .vibrato = 5}, random.Source());
  ASSERT_EQ(offsets.size(), 2u);
  const float m = 0.15f;
  ExpectNear(offsets[0], {m * std::cos(Deg(30)) * std::cos(Deg(60)), m * std::sin(Deg(30)),
                          -m * std::cos(Deg(30)) * std::sin(Deg(60))});
  EXPECT_EQ(offsets[1], (TweenVec3{0.0f, 0.0f, 0.0f}));
  EXPECT_THAT(random.ranges, ElementsAre(std::pair{0.0f, 360.0f}, std::pair{-90.0f, 90.0f}));
}

TEST(ShakeOffsets, DirectionsRoughlyAlternateAndFade) {
  // Angle 0, then 0 - 180 + 10, then that - 180 - 20; no turn about the up axis.
  ScriptedRandom random({0.0f, 0.0f, 10.0f, 0.0f, -20.0f, 0.0f});
  const std::vector<TweenVec3> offsets =
      ShakeOffsets({.duration = 1.0f, .strength = 2.0f, .vibrato = 4, .randomness = 45.0f}, random.Source());
  ASSERT_EQ(offsets.size(), 4u);
  ExpectNear(offsets[0], {2.0f, 0.0f, 0.0f});
  ExpectNear(offsets[1], {1.5f * std::cos(Deg(-170)), 1.5f * std::sin(Deg(-170)), 0.0f});
  ExpectNear(offsets[2], {1.0f * std::cos(Deg(-370)), 1.0f * std::sin(Deg(-370)), 0.0f});
  EXPECT_EQ(offsets[3], (TweenVec3{0.0f, 0.0f, 0.0f}));
}

TEST(ShakeOffsets, WithoutFadeOrTurnKeepsStrengthInThePlane) {
  // The first value is the starting angle, 90 degrees or straight up; the second is the deviation
  // added to the half turn, so the next waypoint points straight down. Without fading both keep
  // the full strength of 1.
  ScriptedRandom random({90.0f, 0.0f});
  const std::vector<TweenVec3> offsets = ShakeOffsets(
      {.duration = 1.0f, .strength = 1.0f, .vibrato = 3, .fadeOut = false, .turnAboutUp = false}, random.Source());
  ASSERT_EQ(offsets.size(), 3u);
  ExpectNear(offsets[0], {0.0f, 1.0f, 0.0f});
  ExpectNear(offsets[1], {0.0f, -1.0f, 0.0f});
  EXPECT_EQ(random.ranges.size(), 2u);  // the two directions, no turn angles
}

TEST(ShakePath, SegmentTimingFollowsTheFade) {
  const auto source = MakeSeededTweenRandom();
  const auto faded = ShakePath({}, {.duration = 1.0f, .vibrato = 4}, source);
  const auto even = ShakePath({}, {.duration = 1.0f, .vibrato = 4, .fadeOut = false}, source);
  std::vector<float> fadedDurations;
  std::vector<float> evenDurations;
  for (const auto& s : faded) fadedDurations.push_back(s.duration);
  for (const auto& s : even) evenDurations.push_back(s.duration);
  // Fading gives growing segments, 1/10 to 4/10 of the second, and no fading gives equal ones.
  // Durations do not depend on the random draws, so a seeded source will do.
  EXPECT_THAT(fadedDurations, Pointwise(FloatNear(1e-6f), {0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_THAT(evenDurations, ElementsAre(0.25f, 0.25f, 0.25f, 0.25f));
}

TEST(ShakeTween, BoardShakeIsTwoLinearSegmentsBackToTheStart) {
  TweenManager manager;
  ScriptedRandom random({0.0f, 0.0f});  // straight along +x
  manager.SetRandom(random.Source());
  TweenVec3 position{1.0f, 2.0f, 0.0f};
  manager
      .Shake([&] { return position; }, [&](const TweenVec3& v) { position = v; },
             {.duration = 0.2f, .strength = 0.15f, .vibrato = 5})
      ->SetEase(Ease::OutBack);  // overridden: shakes are linear

  // The 0.2 s splits one to two, so the way out takes 1/15 s and the way back 2/15 s. One more
  // step of this length after the waypoint is therefore only halfway home, at 1 + 0.075.
  const float first = 1.0f / 15.0f;
  const std::pair<float, float> frames[] = {
      {first / 2.0f, 1.075f},  // halfway out, linear
      {first / 2.0f, 1.15f},   // the waypoint
      {first, 1.075f},         // halfway back
  };
  for (const auto& [delta, expectedX] : frames) {
    manager.Update(delta, delta);
    EXPECT_NEAR(position.x, expectedX, 1e-5f);
    EXPECT_EQ(position.y, 2.0f);
  }
  manager.Update(first, first);
  EXPECT_EQ(position, (TweenVec3{1.0f, 2.0f, 0.0f}));
  EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST(ShakeTween, DrawsItsRandomPointsAtStartup) {
  TweenManager manager;
  ScriptedRandom random({0.0f, 0.0f});
  manager.SetRandom(random.Source());
  TweenVec3 position;
  manager.Shake([&] { return position; }, [&](const TweenVec3& v) { position = v; }, {.duration = 0.2f});
  EXPECT_TRUE(random.ranges.empty());
  // A frame without game time does not start the tween, so nothing is drawn until the first frame
  // that advances.
  manager.Update(0.0f, 0.016f);
  EXPECT_TRUE(random.ranges.empty());
  manager.Update(0.016f, 0.016f);
  EXPECT_EQ(random.ranges.size(), 2u);
}

}  // namespace
}  // namespace Engine
