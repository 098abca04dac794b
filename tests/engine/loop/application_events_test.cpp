// Pause, focus and quit of the application: when they arrive, whom they reach,
// and what the frame loop does around them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/headless/headless_backend.h"
#include "engine/backends/headless/memory_storage.h"
#include "engine/core/world.h"
#include "engine/loop/frame_loop.h"

namespace Engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class Listener : public ComponentOf<Listener> {
 public:
  std::vector<std::string>* journal = nullptr;
  std::string tag;
  bool destroySelfOnPause = false;

  void Say(const std::string& what) {
    // Outside a scene load, AddComponent runs Awake and OnEnable before Make has set the journal,
    // so a null journal is normal here and those lines are dropped.
    if (journal) journal->push_back(tag + "." + what);
  }
  void Awake() override { Say("Awake"); }
  void OnEnable() override { Say("OnEnable"); }
  void Start() override { Say("Start"); }
  void Update() override { Say("Update"); }
  void OnApplicationPause(bool paused) override {
    Say(paused ? "pause(true)" : "pause(false)");
    if (paused && destroySelfOnPause) world().Destroy(gameObject());
  }
  void OnApplicationFocus(bool focused) override { Say(focused ? "focus(true)" : "focus(false)"); }
  void OnApplicationQuit() override { Say("quit"); }
  void OnDestroy() override { Say("OnDestroy"); }
};

class ApplicationEvents : public ::testing::Test {
 public:
  // Works inside a scene builder too: there Awake comes after Make has set the journal and the
  // tag, so its line is recorded.
  Listener* Make(const std::string& tag, GameObject* parent = nullptr) {
    auto* l = world.CreateObject(tag, parent)->AddComponent<Listener>();
    l->journal = &lines;
    l->tag = tag;
    return l;
  }
  // Lines other than the lifecycle calls every frame makes.
  std::vector<std::string> Notifications() const {
    // Matches on the whole line, tag included, so a tag holding one of these three words would let
    // lifecycle lines through.
    std::vector<std::string> out;
    for (const std::string& l : lines)
      if (l.find("pause") != std::string::npos || l.find("focus") != std::string::npos ||
          l.find("quit") != std::string::npos)
        out.push_back(l);
    return out;
  }

  World world;
  std::vector<std::string> lines;
};

TEST_F(ApplicationEvents, StartUpSendsPauseFalseOnceRightAfterTheFirstScenesAwake) {
  world.RegisterScene("S", [&](World&) {
    Make("A");
    Make("B");
  });
  world.SceneLoaded.Add([&](const std::string&) { lines.push_back("loaded"); });
  world.LoadScene("S");
  world.Frame(kFrame);
  // Each object gets Awake and OnEnable as a pair, then both hear pause(false), and after that
  // come the SceneLoaded callback, the Starts and the Updates.
  std::vector<std::string> expected{"A.Awake",        "A.OnEnable",     "B.Awake", "B.OnEnable",
                                    "A.pause(false)", "B.pause(false)", "loaded",  "A.Start",
                                    "B.Start",        "A.Update",       "B.Update"};
  EXPECT_EQ(lines, expected);

  lines.clear();
  world.LoadScene("S");
  // The new objects of the second load log their lifecycle calls in these frames, so the test
  // looks at the filtered lines and not for an empty journal.
  for (int i = 0; i < 3; ++i) world.Frame(kFrame);
  EXPECT_TRUE(Notifications().empty()) << "only once per process start, not per scene";
}

TEST_F(ApplicationEvents, ObjectsMadeBeforeTheFirstFrameHearTheStartUpPauseBeforeTheirStart) {
  Make("Early");  // awoken at once, before the journal is attached
  world.Frame(kFrame);
  std::vector<std::string> expected{"Early.pause(false)", "Early.Start", "Early.Update"};
  EXPECT_EQ(lines, expected);
}

TEST_F(ApplicationEvents, ReachEveryEnabledComponentOnAnActiveObjectStartedOrNot) {
  struct Case {
    const char* name;
    void (*send)(World&);
    const char* heard;
  };
  const Case cases[] = {
      {"pause", [](World& w) { w.SendApplicationPause(true); }, "pause(true)"},
      {"focus", [](World& w) { w.SendApplicationFocus(false); }, "focus(false)"},
      {"quit", [](World& w) { w.SendApplicationQuit(); }, "quit"},
  };
  Make("Started");
  // This frame uses up the start-up pause(false) and gives Started its Start; no frame follows, so
  // NotStarted stays without one through the three cases.
  world.Frame(kFrame);
  Make("NotStarted");  // awoken and enabled; its Start waits for the next frame
  Make("Disabled")->SetEnabled(false);
  Listener* inactive = Make("Inactive");
  inactive->gameObject()->SetActive(false);
  GameObject* parked = world.CreateObject("Parked");
  parked->SetActive(false);
  Make("UnderInactive", parked);
  Listener* fromTemplate = world.CreateTemplate("Template")->AddComponent<Listener>();
  fromTemplate->journal = &lines;
  fromTemplate->tag = "Template";

  for (const Case& c : cases) {
    // Made anew for each case, because a send ends its stage and carries out the destroy. Doomed
    // still hears the event, and its OnDestroy comes last.
    world.Destroy(Make("Doomed")->gameObject());  // still there until the stage ends
    lines.clear();
    c.send(world);
    std::vector<std::string> expected{std::string("Started.") + c.heard, std::string("NotStarted.") + c.heard,
                                      std::string("Doomed.OnDestroy")};
    EXPECT_EQ(lines, expected) << c.name;
  }
}

TEST_F(ApplicationEvents, ADestroyInAHandlerIsCarriedOutBeforeTheNextFrame) {
  Listener* l = Make("Leaving");
  l->destroySelfOnPause = true;
  // The Ref turns false once the object is gone, which the raw pointer could not show.
  Ref<GameObject> object(l->gameObject());
  world.Frame(kFrame);
  lines.clear();
  world.SendApplicationPause(true);
  EXPECT_FALSE(object) << "nothing else ends the stage between frames";
  EXPECT_EQ(lines, (std::vector<std::string>{"Leaving.pause(true)", "Leaving.OnDestroy"}));
}

// Sends a pause from its Update, as a component reacting to something might.
class PauseSender : public ComponentOf<PauseSender> {
 public:
  Ref<GameObject> watched;
  bool watchedAliveAfterSend = false;
  void Update() override {
    world().SendApplicationPause(true);
    // Read straight after the send returns, while Update is still on the stack: the request that a
    // send between frames carries out before returning has to wait here.
    watchedAliveAfterSend = static_cast<bool>(watched);
  }
};

TEST_F(ApplicationEvents, ADestroyInAHandlerSentFromInsideAFrameWaitsForTheStagesEnd) {
  auto* sender = world.CreateObject("Sender")->AddComponent<PauseSender>();
  Listener* l = Make("Leaving");
  l->destroySelfOnPause = true;
  sender->watched = l->gameObject();
  world.Frame(kFrame);
  EXPECT_TRUE(sender->watchedAliveAfterSend) << "the Update stage is still running";
  EXPECT_FALSE(sender->watched) << "gone when the stage ended";
}

class ApplicationEventsThroughTheLoop : public ApplicationEvents {
 public:
  ApplicationEventsThroughTheLoop() {
    auto files = std::make_unique<MemoryStorage>();
    // Taken before the move below, which leaves files empty; the storage then belongs to the
    // options and goes on into the backend.
    storage = files.get();
    HeadlessOptions options;
    options.Files = std::move(files);
    backend = std::make_unique<HeadlessBackend>(std::move(options));
    loop = std::make_unique<FrameLoop>(world, *backend);
  }
  // The loop works on the backend and the world, so it is declared after the backend and is
  // destroyed first; the world lives in the base class and goes last.
  std::unique_ptr<HeadlessBackend> backend;
  MemoryStorage* storage = nullptr;
  std::unique_ptr<FrameLoop> loop;
};

TEST_F(ApplicationEventsThroughTheLoop, ArriveBetweenFramesInTheOrderTheBackendReportedThem) {
  Make("A");
  // Uses up the start-up pause and A's Start, so that the lines checked below hold the events and
  // one Update.
  ASSERT_TRUE(loop->RunFrame());
  lines.clear();
  backend->Push(PlatformEvent::Focus(false));
  backend->Push(PlatformEvent::Pause(true));
  ASSERT_TRUE(loop->RunFrame()) << "one more frame is drawn after a pause";
  EXPECT_EQ(lines, (std::vector<std::string>{"A.focus(false)", "A.pause(true)", "A.Update"}));
  EXPECT_EQ(storage->FlushCount(), 1) << "saved on the way to the background";

  lines.clear();
  backend->Push(PlatformEvent::Pause(false));
  backend->Push(PlatformEvent::Focus(true));
  ASSERT_TRUE(loop->RunFrame());
  EXPECT_EQ(lines, (std::vector<std::string>{"A.pause(false)", "A.focus(true)", "A.Update"}));
  EXPECT_EQ(storage->FlushCount(), 1) << "coming back writes nothing";
}

TEST_F(ApplicationEventsThroughTheLoop, APauseDeliveredByHandReachesTheWorldAtOnce) {
  Make("A");
  loop->RunFrame();
  lines.clear();
  // No Update line follows, since Deliver bypasses the queue and runs no frame, yet the flush that
  // goes with a pause still happens.
  loop->Deliver(PlatformEvent::Pause(true));
  EXPECT_EQ(lines, (std::vector<std::string>{"A.pause(true)"}));
  EXPECT_EQ(storage->FlushCount(), 1);
}

TEST_F(ApplicationEventsThroughTheLoop, QuitEndsTheLoopWithoutAnotherFrame) {
  Make("A");
  loop->RunFrame();
  lines.clear();
  backend->Push(PlatformEvent::Quit());
  EXPECT_FALSE(loop->RunFrame());
  EXPECT_FALSE(loop->RunFrame());
  loop->RunFrames(5);
  EXPECT_TRUE(loop->QuitRequested());
  EXPECT_EQ(lines, (std::vector<std::string>{"A.quit"})) << "heard once, and no frame ran after it";
  EXPECT_EQ(storage->FlushCount(), 1);
  // The one frame is the RunFrame before the quit; the seven frames asked for afterwards add none.
  EXPECT_EQ(world.Time().FrameCount(), 1);
}

}  // namespace
}  // namespace Engine
