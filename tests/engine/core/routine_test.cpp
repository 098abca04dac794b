/*
 * Drives coroutines through whole World frames and reads a log or a counter to show when each kind
 * of wait resumes and what ends a routine. Runner writes the log, RoutineTest owns the world and
 * steps it, and Ticks counts resumes. A started routine runs at once up to its first wait, after
 * which the tests advance it with world.Frame. The last test uses a local's destructor to show
 * that the owner can still be reached when the routine's frame is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace Engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class Runner : public ComponentOf<Runner> {
 public:
  std::vector<std::string> log;
  // tag is taken by value so that the coroutine frame holds its own copy; the caller's temporary
  // is gone by the time the wait resumes. kind picks the wait: 0 next frame, 1 game time, 2 real
  // time, anything else end of frame. seconds matters only for 1 and 2.
  Routine WaitOnce(std::string tag, int kind, double seconds) {
    log.push_back(tag + " begin");
    switch (kind) {
      case 0:
        co_await WaitNextFrame{};
        break;
      case 1:
        co_await WaitForSeconds{seconds};
        break;
      case 2:
        co_await WaitForSecondsRealtime{seconds};
        break;
      default:
        co_await WaitEndOfFrame{};
        break;
    }
    log.push_back(tag + " end");
  }
  Routine Outer() {
    log.push_back("outer begin");
    co_await WaitOnce("inner", 1, 0.1);
    log.push_back("outer end");
  }
  void LateUpdate() override { log.push_back("late"); }
};

struct RoutineTest : ::testing::Test {
  World world;
  Runner* runner = world.CreateObject("R")->AddComponent<Runner>();
  // Runs a frame before each look, so the result is at least 1 even if the line was already
  // logged; -1 means that limit frames passed without it.
  int FramesUntil(const std::string& line, int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      world.Frame(kFrame);
      if (std::find(runner->log.begin(), runner->log.end(), line) != runner->log.end()) return i;
    }
    return -1;
  }
};

TEST_F(RoutineTest, RunsSynchronouslyToTheFirstWait) {
  runner->StartCoroutine(runner->WaitOnce("a", 0, 0));
  EXPECT_EQ(runner->log, (std::vector<std::string>{"a begin"}));
}

TEST_F(RoutineTest, NextFrameResumesAfterUpdatesBeforeLateUpdate) {
  world.Frame(kFrame);
  // Drops the "late" line of the frame just run, so the comparison below covers a single frame.
  runner->log.clear();
  runner->StartCoroutine(runner->WaitOnce("a", 0, 0));
  world.Frame(kFrame);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"a begin", "a end", "late"}));
}

TEST_F(RoutineTest, GameTimeWaitStallsAtTimeScaleZeroRealTimeDoesNot) {
  world.Time().SetTimeScale(0);
  runner->StartCoroutine(runner->WaitOnce("game", 1, 0.5));
  runner->StartCoroutine(runner->WaitOnce("real", 2, 0.5));
  // 0.5 s at 1/60 s a frame makes 30 frames, although game time stands still throughout.
  EXPECT_EQ(FramesUntil("real end"), 30);
  EXPECT_EQ(FramesUntil("game end", 120), -1);
  world.Time().SetTimeScale(1);
  EXPECT_GT(FramesUntil("game end"), 0);
}

TEST_F(RoutineTest, GameTimeWaitTakesTheFramesItsDurationNeeds) {
  runner->StartCoroutine(runner->WaitOnce("a", 1, 0.15));
  // 0.15 s * 60 frames a second = 9 frames.
  EXPECT_EQ(FramesUntil("a end"), 9);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdate) {
  runner->StartCoroutine(runner->WaitOnce("a", 3, 0));
  world.Frame(kFrame);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"a begin", "late", "a end"}));
}

TEST_F(RoutineTest, AwaitedRoutineResumesItsCallerTheFrameItEnds) {
  runner->StartCoroutine(runner->Outer());
  int inner = FramesUntil("inner end");
  // The inner wait of 0.1 s takes 6 frames. Adjacent log positions then show that the caller went
  // on with no "late" line, and so no further frame, in between.
  EXPECT_EQ(inner, 6);
  auto pos = [&](const std::string& s) {
    return std::find(runner->log.begin(), runner->log.end(), s) - runner->log.begin();
  };
  EXPECT_EQ(pos("outer end"), pos("inner end") + 1);
}

TEST_F(RoutineTest, DeactivatingTheOwnerStopsItsRoutinesForGood) {
  runner->StartCoroutine(runner->WaitOnce("a", 0, 0));
  runner->gameObject()->SetActive(false);
  // With the owner active again, a missing "a end" can only mean that the routine was ended, not
  // merely paused.
  runner->gameObject()->SetActive(true);
  world.Frame(kFrame);
  world.Frame(kFrame);
  EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "a end"), 0);
  EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentLetsRoutinesRun) {
  runner->StartCoroutine(runner->WaitOnce("a", 0, 0));
  runner->SetEnabled(false);
  EXPECT_EQ(FramesUntil("a end"), 1);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
  auto h = runner->StartCoroutine(runner->WaitOnce("a", 1, 1.0));
  EXPECT_TRUE(h.IsRunning());
  world.Destroy(runner->gameObject());
  world.Frame(kFrame);
  EXPECT_FALSE(h.IsRunning());
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// Endless, so it ends only by being stopped, and count must outlive it. kind has to be 0 or 1, as
// the loop suspends nowhere else. The increment follows the wait, so the count equals the number
// of resumes.
Routine Ticks(int* count, int kind) {
  for (;;) {
    if (kind == 0) co_await WaitForFixedUpdate{};
    if (kind == 1) co_await WaitNextFrame{};
    ++*count;
  }
}

TEST_F(RoutineTest, FixedStepWaitResumesAfterEveryStepAndNeverWhileTimeStands) {
  int ticks = 0;
  runner->StartCoroutine(Ticks(&ticks, 0));
  world.Frame(0.05);  // two fixed steps
  EXPECT_EQ(ticks, 2);
  world.Frame(0.005);  // none: 0.015 s saved up
  EXPECT_EQ(ticks, 2);
  world.Time().SetTimeScale(0);
  for (int i = 0; i < 10; ++i) world.Frame(kFrame);
  EXPECT_EQ(ticks, 2) << "no steps while time stands";
  world.Time().SetTimeScale(1);
  // The 0.015 s saved before the pause plus 0.005 s completes one 0.02 s step, so the pause
  // neither added to the remainder nor lost it.
  world.Frame(0.005);
  EXPECT_EQ(ticks, 3);
}

TEST_F(RoutineTest, FixedStepWaitFromFixedUpdateResumesAfterThatStepsPhysics) {
  struct Stepper : ComponentOf<Stepper> {
    std::vector<std::string>* log = nullptr;
    bool started = false;
    Routine AfterStep() {
      co_await WaitForFixedUpdate{};
      log->push_back("after step");
    }
    void FixedUpdate() override {
      log->push_back("fixed");
      // Started from inside the first step, the wait ends after that same step, ahead of the
      // second "fixed". The flag keeps the second step from starting another routine and logging a
      // second "after step".
      if (!started) StartCoroutine(AfterStep());
      started = true;
    }
  };
  auto* s = world.CreateObject("S")->AddComponent<Stepper>();
  // Shares the runner's log so both components write one sequence; it must be set before the
  // frame, since FixedUpdate dereferences it.
  s->log = &runner->log;
  world.Frame(0.05);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"fixed", "after step", "fixed", "late"}));
}

TEST_F(RoutineTest, StopCoroutineEndsThatRoutineOnly) {
  int stopped = 0, kept = 0;
  RoutineHandle a = runner->StartCoroutine(Ticks(&stopped, 1));
  RoutineHandle b = runner->StartCoroutine(Ticks(&kept, 1));
  world.Frame(kFrame);
  runner->StopCoroutine(a);
  EXPECT_FALSE(a.IsRunning());
  EXPECT_TRUE(b.IsRunning());
  for (int i = 0; i < 3; ++i) world.Frame(kFrame);
  EXPECT_EQ(stopped, 1);
  // One resume before the stop and three after it: 1 + 3 = 4, while the stopped routine stays at
  // 1.
  EXPECT_EQ(kept, 4);
  runner->StopCoroutine(a);  // stopping twice is harmless
  runner->StopCoroutine(RoutineHandle{});
  EXPECT_TRUE(b.IsRunning());
}

TEST_F(RoutineTest, StopAllCoroutinesEndsTheComponentsRoutinesNotItsNeighbours) {
  auto* neighbour = runner->gameObject()->AddComponent<Runner>();
  int mine = 0, theirs = 0;
  runner->StartCoroutine(Ticks(&mine, 1));
  // A second kind of wait, so the stop has to reach both. The frames after it add up to more than
  // a fixed step, so a survivor of either kind would raise mine.
  runner->StartCoroutine(Ticks(&mine, 0));
  neighbour->StartCoroutine(Ticks(&theirs, 1));
  world.Frame(kFrame);
  runner->StopAllCoroutines();
  int before = mine;
  for (int i = 0; i < 3; ++i) world.Frame(kFrame);
  EXPECT_EQ(mine, before);
  EXPECT_EQ(theirs, 4);
  EXPECT_EQ(world.Routines().RunningCount(), 1u);
  // Routines can be started again afterwards.
  runner->StartCoroutine(Ticks(&mine, 1));
  world.Frame(kFrame);
  EXPECT_EQ(mine, before + 1);
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
  struct SelfStopper : ComponentOf<SelfStopper> {
    int steps = 0;
    RoutineHandle self;
    Routine Run() {
      for (;;) {
        co_await WaitNextFrame{};
        if (++steps == 2) StopCoroutine(self);
      }
    }
  };
  auto* s = world.CreateObject("S")->AddComponent<SelfStopper>();
  // The handle is stored in time because Run suspends before it first reads self, and
  // StartCoroutine returns at that wait.
  s->self = s->StartCoroutine(s->Run());
  for (int i = 0; i < 5; ++i) world.Frame(kFrame);
  EXPECT_EQ(s->steps, 2);
  EXPECT_FALSE(s->self.IsRunning());
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// A routine local that looks at its owner when the routine's frame goes.
struct OwnerWatch {
  Component* owner;
  std::vector<std::string>* seen;
  // Asks through a Ref first, so an owner that no longer counts as alive is logged as "owner gone"
  // instead of being asked for its name.
  ~OwnerWatch() { seen->push_back(Ref<Component>(owner) ? owner->Name() : "owner gone"); }
};

// Never returns, so watch is destroyed only together with the coroutine frame, whatever brings
// that about.
Routine Watching(Component* owner, std::vector<std::string>* seen) {
  OwnerWatch watch{owner, seen};
  for (;;) co_await WaitNextFrame{};
}

TEST(RoutineFrames, ALocalSeesItsOwnerWhenTheFrameGoes) {
  struct Case {
    const char* how;
    std::function<void(World&, GameObject*)> end;
  };
  const Case cases[] = {
      {"destroyed", [](World& w, GameObject* o) { w.Destroy(o); }},
      {"deactivated", [](World&, GameObject* o) { o->SetActive(false); }},
      {"destroyed at once", [](World& w, GameObject* o) { w.DestroyImmediate(o); }},
      {"world gone", [](World&, GameObject*) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Declared outside the block because the "world gone" case writes to it while World is being
    // destroyed at the closing brace.
    std::vector<std::string> seen;
    {
      World world;
      GameObject* owner = world.CreateObject("Owner");
      auto* runner = owner->AddComponent<Runner>();
      runner->StartCoroutine(Watching(runner, &seen));
      world.Frame(kFrame);
      c.end(world, owner);
      world.Frame(kFrame);
    }
    // Exactly one entry: a frame that was never destroyed would leave the list empty, and one
    // destroyed too late would log "owner gone".
    EXPECT_EQ(seen, (std::vector<std::string>{"Owner"}));
  }
}

}  // namespace
}  // namespace Engine
