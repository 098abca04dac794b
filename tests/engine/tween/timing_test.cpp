// When tweens start, how far they move per update, delays, loops and real-time tweens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/tween_manager.h"

namespace Engine {
namespace {

// Drives one manager by hand. Update takes the scaled delta first and the real one second, so
// passing different numbers shows which clock a tween follows. The reads counter tells when, and
// how often, a tween sampled its start value.
class TweenTimingTest : public ::testing::Test {
 protected:
  TweenHandle FloatTween(float end, float duration) {
    return manager.To<float>(
        [this] {
          ++reads;
          return value;
        },
        [this](const float& v) { value = v; }, end, duration);
  }

  TweenManager manager;
  float value = 0.0f;
  int reads = 0;
};

TEST_F(TweenTimingTest, MovesInTheFrameItWasCreatedIn) {
  FloatTween(1.0f, 1.0f)->SetEase(Ease::Linear);
  manager.Update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTimingTest, DefaultEaseIsOutQuad) {
  // OutQuad is 1 - (1 - t)^2, so halfway gives 1 - 0.25 = 0.75 where a linear ease would give 0.5.
  FloatTween(1.0f, 1.0f);
  manager.Update(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTimingTest, DoesNotStartWhileTimeIsStopped) {
  int starts = 0;
  FloatTween(1.0f, 1.0f)->SetEase(Ease::Linear)->OnStart([&] { ++starts; });
  // Real time passes but scaled time does not, and a tween follows scaled time unless SetUpdate
  // says otherwise.
  manager.Update(0.0f, 0.016f);
  manager.Update(0.0f, 0.016f);
  EXPECT_EQ(reads, 0);
  EXPECT_EQ(starts, 0);

  // The start value is whatever the property holds once time runs again.
  value = 0.5f;
  // Halfway from 0.5 to 1 is 0.75; a start value of 0 taken at creation would give 0.5 instead.
  manager.Update(0.5f, 0.5f);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(starts, 1);
  EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTimingTest, ZeroDurationWaitsForTimeThenCompletesAtOnce) {
  int completes = 0;
  FloatTween(4.0f, 0.0f)->OnComplete([&] { ++completes; });
  manager.Update(0.0f, 0.016f);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(value, 0.0f);

  manager.Update(0.016f, 0.016f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(value, 4.0f);
  EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenTimingTest, IndependentTweenRunsOnRealTimeWhenScaleIsZero) {
  FloatTween(1.0f, 1.0f)->SetEase(Ease::Linear)->SetUpdate(true);
  manager.Update(0.0f, 0.25f);
  EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTimingTest, IndependentTweenIgnoresScaledTime) {
  FloatTween(1.0f, 1.0f)->SetEase(Ease::Linear)->SetUpdate(true);
  // The deltas differ so that a mix-up shows: scaled time would give 0.5.
  manager.Update(0.5f, 0.25f);
  EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTimingTest, DelayPostponesStartupUntilItHasPassed) {
  FloatTween(1.0f, 1.0f)->SetEase(Ease::Linear)->SetDelay(0.5f);
  manager.Update(0.25f, 0.25f);
  EXPECT_EQ(reads, 0);

  value = 0.5f;                // moved by someone else during the delay
  // 0.25 s of delay remain, so half of this delta reaches the tween: 0.5 + 0.25 * 0.5 = 0.625.
  manager.Update(0.5f, 0.5f);  // 0.25 s into the tween itself
  EXPECT_EQ(reads, 1);
  EXPECT_FLOAT_EQ(value, 0.625f);
}

TEST_F(TweenTimingTest, EndsExactlyOnTheEndValueWhateverTheEase) {
  for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::InBack, Ease::OutBack, Ease::InOutQuad}) {
    value = 0.1f;
    FloatTween(0.7f, 0.3f)->SetEase(ease);
    // 30 frames make 0.5 s, well past the 0.3 s duration. The check below is exact because the
    // last step has to be the end value itself, not an eased result close to it.
    for (int frame = 0; frame < 30; ++frame) manager.Update(1.0f / 60.0f, 1.0f / 60.0f);
    EXPECT_EQ(value, 0.7f) << "ease " << static_cast<int>(ease);
    EXPECT_EQ(manager.ActiveCount(), 0);
  }
}

TEST_F(TweenTimingTest, FinishesInTheFrameItsDurationIsCoveredDespiteRounding) {
  struct Case {
    float duration;
    float delta;
    int frames;
  };
  // On paper frames * delta equals the duration, such as 18 / 60 = 0.3, but a sum of floats can
  // land just under it. The tween has to finish on that very frame, neither one earlier nor one
  // later.
  const Case cases[] = {{0.3f, 1.0f / 60.0f, 18}, {0.15f, 0.025f, 6}, {0.1f, 0.1f / 3.0f, 3}, {1.0f, 0.1f, 10}};
  for (const Case& c : cases) {
    bool completed = false;
    FloatTween(1.0f, c.duration)->OnComplete([&] { completed = true; });
    for (int frame = 0; frame < c.frames - 1; ++frame) manager.Update(c.delta, c.delta);
    EXPECT_FALSE(completed) << c.duration;
    manager.Update(c.delta, c.delta);
    EXPECT_TRUE(completed) << c.duration;
  }
}

TEST_F(TweenTimingTest, RestartLoopsReplayFromTheFirstStartValue) {
  int steps = 0;
  int completes = 0;
  FloatTween(1.0f, 1.0f)->SetEase(Ease::Linear)->SetLoops(3)->OnStepComplete([&] { ++steps; })->OnComplete([&] {
    ++completes;
  });
  // The first pass takes 1 s and the other 0.25 s carry into the second, which starts over from 0.
  manager.Update(1.25f, 1.25f);
  EXPECT_FLOAT_EQ(value, 0.25f);
  EXPECT_EQ(steps, 1);

  manager.Update(1.0f, 1.0f);
  EXPECT_FLOAT_EQ(value, 0.25f);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(completes, 0);

  // This makes 7.25 s in total, but three passes end at 3 s: the surplus adds no fourth step. One
  // read in all shows that a new pass reuses the first sample.
  manager.Update(5.0f, 5.0f);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(reads, 1);
}

TEST_F(TweenTimingTest, OneLongFrameReportsEveryPassItCrossed) {
  int steps = 0;
  FloatTween(1.0f, 0.5f)->SetLoops(-1)->OnStepComplete([&] { ++steps; });
  // 2.25 / 0.5 = 4.5, so four passes end inside this one Update and each gets its own callback.
  manager.Update(2.25f, 2.25f);
  EXPECT_EQ(steps, 4);
}

TEST_F(TweenTimingTest, InfiniteLoopsNeverComplete) {
  bool completed = false;
  auto tween = FloatTween(1.0f, 0.25f)->SetLoops(-1)->OnComplete([&] { completed = true; });
  for (int frame = 0; frame < 100; ++frame) manager.Update(0.1f, 0.1f);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(tween->IsAlive());
  EXPECT_EQ(manager.ActiveCount(), 1);
}

TEST_F(TweenTimingTest, TweenCreatedDuringTheUpdateWaitsForTheNextFrame) {
  float other = 0.0f;
  TweenHandle created;
  FloatTween(1.0f, 1.0f)->OnStart([&] {
    created =
        manager.To<float>([&] { return other; }, [&](const float& v) { other = v; }, 1.0f, 1.0f)->SetEase(Ease::Linear);
  });
  // OnStart runs inside this Update and adds a tween. That one must not receive the 0.25 s being
  // handed out now, or it would stand at 0.5 after the next frame.
  manager.Update(0.25f, 0.25f);
  ASSERT_NE(created, nullptr);
  EXPECT_FALSE(created->HasStarted());
  EXPECT_EQ(other, 0.0f);

  manager.Update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(other, 0.25f);
}

TEST_F(TweenTimingTest, DeltasBelowEpsilonAreIgnoredEvenAfterStartup) {
  int updates = 0;
  FloatTween(1.0f, 1.0f)->OnUpdate([&] { ++updates; });
  manager.Update(0.1f, 0.1f);
  manager.Update(0.0f, 0.0f);
  manager.Update(-0.1f, -0.1f);
  EXPECT_EQ(updates, 1);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST(RealTimeTweens, TimeSpentInTheBackgroundDoesNotCount) {
  TweenManager manager;
  float value = 0.0f;
  manager.To<float>([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f)
      ->SetEase(Ease::Linear)
      ->SetUpdate(true);
  for (int i = 0; i < 5; ++i) manager.Update(0.1f, 0.1f);
  manager.SetApplicationPaused(true);
  manager.Update(0.1f, 0.1f);  // the last frame before going away
  manager.SetApplicationPaused(false);
  // 60 s would finish the 1 s tween at once. This delta is dropped, leaving 0.5 + 0.1 = 0.6, and
  // the next frame counts again and gives 0.7.
  manager.Update(0.0f, 60.0f);  // the frame that spans a minute away
  EXPECT_NEAR(value, 0.6f, 1e-4f);
  manager.Update(0.1f, 0.1f);
  EXPECT_NEAR(value, 0.7f, 1e-4f);
}

}  // namespace
}  // namespace Engine
