// One frame, stage by stage: fixed steps (FixedUpdate, triggers, fixed-step
// waits), the interface, Update, tweens, routines, LateUpdate, drawing and
// the end of the frame; and destruction at the end of the stage that asked.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "tests/engine/support/probe.h"

namespace Engine {
namespace {

using Testing::Journal;
using Testing::Probe;

// Exactly one fixed step per frame.
constexpr double kStep = 0.02;

// The wait comes before the call, so starting a routine writes nothing by itself. The function is
// taken by value because the coroutine keeps it across suspensions, long after the caller's
// temporary is gone. A kind outside 0 to 2 would never suspend and would loop forever.
Routine Repeat(std::function<void()> each, int kind) {
  for (;;) {
    if (kind == 0) co_await WaitForFixedUpdate{};
    if (kind == 1) co_await WaitNextFrame{};
    if (kind == 2) co_await WaitEndOfFrame{};
    each();
  }
}

TEST(FrameOrder, EveryStageRunsInTheEnginesOrder) {
  World world;
  world.SetScreenSize({1080, 1920});
  Journal journal;

  GameObject* zone = world.CreateObject("Zone");
  // The zone stays at the origin and the box starts 10 units away, so no trigger fires until the
  // test brings them together.
  zone->AddComponent<BoxCollider2D>()->IsTrigger = true;
  zone->AddComponent<Rigidbody2D>()->Type = BodyType::Dynamic;
  GameObject* box = world.CreateObject("Box");
  box->AddComponent<BoxCollider2D>();
  box->transform().SetPosition({10, 0, 0});
  Probe* first = zone->AddComponent<Probe>();
  Probe* second = world.CreateObject("Second")->AddComponent<Probe>();

  GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<UIRect>()->Fill();
  canvas->AddComponent<Image>();
  canvas->AddComponent<Button>()->OnClick.Add(journal.Line("click"));

  // Two frames run before the hooks are attached: the first gets the existing objects started, the
  // second takes the press. That leaves the recorded frame with the release alone, which completes
  // the click.
  world.Frame(kStep);
  world.GetInput().QueuePress({540, 960});
  world.Frame(kStep);

  first->OnFixed = journal.Line("FixedUpdate 1");
  second->OnFixed = journal.Line("FixedUpdate 2");
  first->OnEnter = [&](Collider2D*) { journal.lines.push_back("trigger"); };
  first->OnUpdate = journal.Line("Update 1");
  second->OnUpdate = journal.Line("Update 2");
  first->OnLate = journal.Line("LateUpdate 1");
  second->OnLate = journal.Line("LateUpdate 2");
  first->StartCoroutine(Repeat(journal.Line("after fixed step"), 0));
  first->StartCoroutine(Repeat(journal.Line("routine"), 1));
  first->StartCoroutine(Repeat(journal.Line("end of frame"), 2));
  world.OnRender = [&](World&) { journal.lines.push_back("render"); };
  // The tween lasts a second against a frame of 0.02, so it is still under way and reports one
  // update in the recorded frame.
  Tweens::LocalMove(box, {10, 1, 0}, 1)->OnUpdate(journal.Line("tween"));
  // Made after the earlier frames, so its Start falls into the recorded one and shows that Start
  // comes before the fixed step.
  Probe* late = world.CreateObject("Late")->AddComponent<Probe>();
  late->OnStart = journal.Line("Start");
  // Puts the box onto the zone, so the overlap begins in the next fixed step.
  box->transform().SetPosition({0, 0, 0});
  world.GetInput().QueueRelease({540, 960});

  world.Frame(kStep);
  std::vector<std::string> expected{"Start",        "FixedUpdate 1", "FixedUpdate 2", "trigger",     "after fixed step",
                                    "click",        "Update 1",      "Update 2",      "tween",       "routine",
                                    "LateUpdate 1", "LateUpdate 2",  "render",        "end of frame"};
  EXPECT_EQ(journal.lines, expected);
}

// Listed in the order the stages run within a frame.
enum class At { Fixed, Update, Routine, Late, Render };

// Routines that report the routine stage to a hook, in start order.
Routine EveryFrame(std::function<void()> hook) {
  for (;;) {
    co_await WaitNextFrame{};
    hook();
  }
}

TEST(FrameOrder, DestroyTakesEffectWhenTheStageThatAskedEnds) {
  // Each row names the stage that destroys the target and the next one with a hook, where it must
  // be gone.
  struct Case {
    At destroyIn;  // by the first actor of the stage
    At goneBy;     // the next stage
  };
  const Case cases[] = {
      {At::Fixed, At::Update},
      {At::Update, At::Routine},
      {At::Routine, At::Late},
      {At::Late, At::Render},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.destroyIn));
    World world;
    Ref<GameObject> target(world.CreateObject("Target"));
    // Both flags start at the value that fails the test, so a hook that never runs cannot pass for
    // a good result.
    bool armed = false, aliveLaterInStage = false, aliveInNextStage = true;
    int seenInNextStage = 0;
    // Actor 0 destroys and actor 1 looks later in the same stage, which relies on hooks running in
    // the order the actors were made.
    auto hook = [&](At stage, int actor) {
      if (!armed) return;
      if (stage == c.destroyIn && actor == 0) world.Destroy(target.Get());
      if (stage == c.destroyIn && actor == 1) aliveLaterInStage = static_cast<bool>(target);
      if (stage == c.goneBy && actor == 0) {
        aliveInNextStage = static_cast<bool>(target);
        ++seenInNextStage;
      }
    };
    for (int actor = 0; actor < 2; ++actor) {
      Probe* p = world.CreateObject("Actor")->AddComponent<Probe>();
      // The actor number is captured by value because the loop variable is gone by the time the
      // hook runs; the shared hook is captured by reference.
      p->OnFixed = [&hook, actor] { hook(At::Fixed, actor); };
      p->OnUpdate = [&hook, actor] { hook(At::Update, actor); };
      p->OnLate = [&hook, actor] { hook(At::Late, actor); };
      p->StartCoroutine(EveryFrame([&hook, actor] { hook(At::Routine, actor); }));
    }
    // Rendering has a single hook, so it reports as actor 0. That is enough, since no row destroys
    // in this stage.
    world.OnRender = [&](World&) { hook(At::Render, 0); };
    // A frame with the hook unarmed lets the probes start and the routines reach their wait, so
    // that the armed frame visits each stage.
    world.Frame(kStep);
    armed = true;
    world.Frame(kStep);
    EXPECT_TRUE(aliveLaterInStage) << "still there for the rest of its stage";
    // Guards the check below: the next stage's hook must have looked, and just once, for its
    // answer to count.
    EXPECT_EQ(seenInNextStage, 1);
    EXPECT_FALSE(aliveInNextStage) << "gone by the next stage";
  }
}

}  // namespace
}  // namespace Engine
