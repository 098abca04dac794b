// Callback order, killing (by target, by handle, from inside callbacks), dead targets
// and failures in user code.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tween/tween_manager.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class TweenCallbacksTest : public ::testing::Test {
 protected:
  // The manager is declared before log and errors, so it is destroyed after them. That works
  // because destroying a manager runs no OnKill, which HandlesOutliveTheirManagerWithoutCallbacks
  // checks.
  TweenCallbacksTest() {
    manager.SetErrorSink([this](std::string_view message) { errors.emplace_back(message); });
  }

  // A linear tween on one of the fixture's floats that logs its callbacks as "name:event".
  TweenHandle Logged(const std::string& name, float& property, float end, float duration) {
    // The name is captured by value because the callbacks run long after this call returns, while
    // the property is captured by reference and must outlive the tween. Each callback slot holds
    // one function: a test that sets OnUpdate or OnComplete again replaces the logging one and has
    // to write its own line if it wants one.
    return manager
        .To<float>([&property] { return property; }, [&property](const float& v) { property = v; }, end, duration)
        ->SetEase(Ease::Linear)
        ->OnStart([this, name] { log.push_back(name + ":start"); })
        ->OnUpdate([this, name] { log.push_back(name + ":update"); })
        ->OnStepComplete([this, name] { log.push_back(name + ":step"); })
        ->OnComplete([this, name] { log.push_back(name + ":complete"); })
        ->OnKill([this, name] { log.push_back(name + ":kill"); });
  }

  TweenManager manager;
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  std::vector<std::string> log;
  std::vector<std::string> errors;
};

const TweenTargetKey kBoard = 1;
const TweenTargetKey kCell = 2;

TEST_F(TweenCallbacksTest, FreshTweenFiresInOrderAndCompletesOnTheExactEndValue) {
  float valueSeenByComplete = -1.0f;
  Logged("a", a, 2.0f, 0.5f)->OnComplete([&] {
    valueSeenByComplete = a;
    log.push_back("a:complete");
  });
  // Two quarter-second frames make up the 0.5 s duration, so the first gives start and update, and
  // the second gives the last update followed by step, complete and kill.
  manager.Update(0.25f, 0.25f);
  manager.Update(0.25f, 0.25f);
  EXPECT_THAT(log, ElementsAre("a:start", "a:update", "a:update", "a:step", "a:complete", "a:kill"));
  EXPECT_EQ(valueSeenByComplete, 2.0f);
  EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenCallbacksTest, KillByTargetLeavesTheValueWhereItWas) {
  Logged("a", a, 1.0f, 1.0f)->SetTarget(kBoard);
  Logged("b", b, 1.0f, 1.0f)->SetTarget(kCell);
  manager.Update(0.5f, 0.5f);
  log.clear();

  // The result is the number of tweens matched by the key. Only a carries kBoard, so b plays on
  // and reaches 0.75 after another quarter second while a stays at 0.5.
  EXPECT_EQ(manager.Kill(kBoard), 1);
  EXPECT_THAT(log, ElementsAre("a:kill"));
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_EQ(manager.ActiveCount(), 1);

  manager.Update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(b, 0.75f);
}

TEST_F(TweenCallbacksTest, KillByTargetWithCompleteJumpsToTheEndFirst) {
  Logged("a", a, 1.0f, 1.0f)->SetTarget(kBoard);
  Logged("b", b, 3.0f, 1.0f)->SetTarget(kBoard);
  manager.Update(0.5f, 0.5f);
  log.clear();

  // Each tween runs through its whole ending, its kill included, before the next one is touched,
  // so the lines of a and b do not interleave.
  EXPECT_EQ(manager.Kill(kBoard, true), 2);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 3.0f);
  EXPECT_THAT(log,
              ElementsAre("a:update", "a:step", "a:complete", "a:kill", "b:update", "b:step", "b:complete", "b:kill"));
  EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenCallbacksTest, KillWithCompleteJustKillsAnInfiniteTween) {
  Logged("a", a, 1.0f, 1.0f)->SetTarget(kBoard)->SetLoops(-1);
  manager.Update(0.5f, 0.5f);
  log.clear();

  // With endless loops there is no end value to jump to, so the complete flag has no effect and
  // the value stays at its halfway point.
  manager.Kill(kBoard, true);
  EXPECT_THAT(log, ElementsAre("a:kill"));
  EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(TweenCallbacksTest, KillWithCompleteStartsATweenThatNeverRan) {
  a = 5.0f;
  Logged("a", a, 1.0f, 1.0f)->SetTarget(kBoard);
  // No Update has run yet, so completing has to start the tween first. That is why a:start appears
  // here, although it is absent when a running tween is killed with completion.
  manager.Kill(kBoard, true);
  EXPECT_EQ(a, 1.0f);
  EXPECT_THAT(log, ElementsAre("a:start", "a:update", "a:step", "a:complete", "a:kill"));
}

TEST_F(TweenCallbacksTest, KillByHandleIsSafeAfterTheTweenHasFinished) {
  auto tween = Logged("a", a, 1.0f, 0.25f);
  // The frame is longer than the 0.25 s tween, so it finishes and is killed here. The handle still
  // answers afterwards: both kills do nothing, and IsComplete keeps reporting how the tween ended.
  manager.Update(0.5f, 0.5f);
  log.clear();

  tween->Kill();
  tween->Kill(true);
  EXPECT_THAT(log, IsEmpty());
  EXPECT_FALSE(tween->IsAlive());
  EXPECT_TRUE(tween->IsComplete());
}

TEST_F(TweenCallbacksTest, HandlesOutliveTheirManagerWithoutCallbacks) {
  TweenHandle tween;
  {
    TweenManager local;
    // The getter and setter refer to the fixture's float, but the handle kept outside holds a
    // tween whose manager is gone after this block. Neither the manager's destruction nor the
    // later Kill(true) may run OnKill.
    tween = local.To<float>([&] { return a; }, [&](const float& v) { a = v; }, 1.0f, 1.0f)->OnKill([&] {
      log.push_back("kill");
    });
    local.Update(0.5f, 0.5f);
  }
  tween->Kill(true);
  tween->SetEase(Ease::Linear)->OnComplete([] {});
  EXPECT_FALSE(tween->IsAlive());
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(TweenCallbacksTest, DeadTargetKillsTheTweenWithoutCompleting) {
  bool alive = true;
  // The second argument is a liveness check that the tween asks before it writes. Without it the
  // one-second frame below would carry a to 1 and complete.
  Logged("a", a, 1.0f, 1.0f)->SetTarget(kBoard, [&] { return alive; });
  manager.Update(0.5f, 0.5f);
  log.clear();

  alive = false;
  manager.Update(1.0f, 1.0f);
  EXPECT_THAT(log, ElementsAre("a:kill"));
  EXPECT_FLOAT_EQ(a, 0.5f);  // nothing is written to a dead target
  EXPECT_EQ(manager.ActiveCount(), 0);
  EXPECT_THAT(errors, IsEmpty());  // a destroyed target is expected, not an error
}

TEST_F(TweenCallbacksTest, DeadTargetLingersWhileTimeIsStopped) {
  bool alive = false;
  Logged("a", a, 1.0f, 1.0f)->SetTarget(kBoard, [&] { return alive; });
  // The first argument is game time and the second real time. A tween on game time is not stepped
  // by a zero delta, so its dead target goes unnoticed until the next frame that advances.
  manager.Update(0.0f, 0.016f);
  EXPECT_EQ(manager.ActiveCount(), 1);
  EXPECT_THAT(log, IsEmpty());

  manager.Update(0.016f, 0.016f);
  EXPECT_THAT(log, ElementsAre("a:kill"));
}

TEST_F(TweenCallbacksTest, KillWithCompleteOnADeadTargetSkipsOnComplete) {
  Logged("a", a, 1.0f, 1.0f)->SetTarget(kBoard, [] { return false; });
  // The liveness check comes before completion, so even an explicit request to complete neither
  // writes the end value nor fires start, step or complete.
  manager.Kill(kBoard, true);
  EXPECT_THAT(log, ElementsAre("a:kill"));
  EXPECT_EQ(a, 0.0f);
}

TEST_F(TweenCallbacksTest, ThrowingCallbackIsReportedAndTheLoopGoesOn) {
  // This replaces the logging OnUpdate, hence no a:update in the expected log. The exception costs
  // only that callback: the same tween still steps, completes and dies, and b runs after it.
  Logged("a", a, 1.0f, 0.5f)->OnUpdate([] { throw std::runtime_error("boom"); });
  Logged("b", b, 1.0f, 0.5f);
  manager.Update(0.5f, 0.5f);

  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_THAT(log, ElementsAre("a:start", "a:step", "a:complete", "a:kill", "b:start", "b:update", "b:step",
                               "b:complete", "b:kill"));
  ASSERT_THAT(errors, SizeIs(1));
  EXPECT_THAT(errors[0], ::testing::HasSubstr("boom"));
}

TEST_F(TweenCallbacksTest, ThrowingGetterOrSetterKillsOnlyThatTween) {
  manager.To<float>([]() -> float { throw std::runtime_error("gone"); }, [](const float&) {}, 1.0f, 1.0f)->OnKill([&] {
    log.push_back("getter:kill");
  });
  // Throwing an int checks that exceptions not derived from std::exception are caught too. Unlike
  // a throwing callback, a failing getter or setter ends its tween, because the value can no
  // longer be read or written.
  manager.To<float>([] { return 0.0f; }, [](const float&) { throw 7; }, 1.0f, 1.0f)->OnKill([&] {
    log.push_back("setter:kill");
  });
  Logged("c", c, 1.0f, 1.0f);
  manager.Update(0.5f, 0.5f);

  EXPECT_THAT(log, ElementsAre("getter:kill", "setter:kill", "c:start", "c:update"));
  EXPECT_THAT(errors, SizeIs(2));
  EXPECT_EQ(manager.ActiveCount(), 1);
}

TEST_F(TweenCallbacksTest, KillFromACallbackWaitsForTheEndOfTheLoop) {
  Logged("a", a, 1.0f, 1.0f)->OnUpdate([&] {
    log.push_back("a:update");
    // The count is returned at once, although OnKill itself is held back until the loop is over.
    EXPECT_EQ(manager.Kill(kCell), 1);
  });
  Logged("b", b, 1.0f, 1.0f)->SetTarget(kCell);
  Logged("c", c, 1.0f, 1.0f);
  manager.Update(0.5f, 0.5f);

  // b stops at once (no update of its own this frame); its OnKill comes after the loop.
  EXPECT_THAT(log, ElementsAre("a:start", "a:update", "c:start", "c:update", "b:kill"));
  EXPECT_EQ(b, 0.0f);
  EXPECT_EQ(manager.ActiveCount(), 2);
}

TEST_F(TweenCallbacksTest, SelfKillWithCompleteFromACallbackCompletesAfterTheLoop) {
  TweenHandle self;
  bool asked = false;
  self = Logged("a", a, 1.0f, 1.0f)->OnUpdate([&] {
    log.push_back("a:update");
    // Completing fires OnUpdate once more, so this callback runs a second time; the flag keeps it
    // from asking for the kill again. That second run is the a:update logged after b:update.
    if (!asked) self->Kill(true);
    asked = true;
  });
  Logged("b", b, 1.0f, 1.0f);
  manager.Update(0.25f, 0.25f);

  EXPECT_THAT(log,
              ElementsAre("a:start", "a:update", "b:start", "b:update", "a:update", "a:step", "a:complete", "a:kill"));
  EXPECT_EQ(a, 1.0f);
  self.reset();
}

TEST_F(TweenCallbacksTest, CompletingTweenMayKillAndReplaceTweensOfItsTarget) {
  // The usual pattern: on completion, kill what runs on a target and start afresh.
  Logged("a", a, 1.0f, 0.25f)->OnComplete([&] {
    manager.Kill(kCell);
    b = 10.0f;
    manager.To<float>([&] { return b; }, [&](const float& v) { b = v; }, 20.0f, 1.0f)->SetTarget(kCell);
  });
  Logged("b", b, 1.0f, 1.0f)->SetTarget(kCell);
  // The frame is long enough to finish a, whose callback runs before b gets its turn. Had b still
  // been stepped, it would have overwritten the 10; had the new tween run in the same frame, b
  // would already be 15.
  manager.Update(0.5f, 0.5f);

  EXPECT_EQ(b, 10.0f);  // the killed tween wrote nothing after the kill, the new one waits a frame
  EXPECT_EQ(manager.ActiveCount(), 1);
}

TEST_F(TweenCallbacksTest, ReplacingACallbackFromInsideItselfIsSafe) {
  int calls = 0;
  TweenHandle tween = Logged("a", a, 1.0f, 1.0f);
  // The 64-character capture is too long for the usual in-place string storage, so reading it
  // after a premature destruction would touch freed memory. The replacement counts the second
  // frame, which makes two calls in all.
  tween->OnUpdate([&, big = std::string(64, 'x')] {
    ++calls;
    tween->OnUpdate([&] { ++calls; });
    EXPECT_EQ(big.size(), 64u);  // still alive although replaced
  });
  manager.Update(0.25f, 0.25f);
  manager.Update(0.25f, 0.25f);
  EXPECT_EQ(calls, 2);
  tween.reset();
}

}  // namespace
}  // namespace Engine
