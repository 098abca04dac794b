/*
 * Steps a World frame by frame and checks what its objects live through: waking and starting,
 * scene loads, deactivation, copying from templates, and destruction, along with transforms and
 * the clock. The first tests attach a recording component to each object and compare one shared
 * journal of calls with the expected order. Later ones hang hooks on probes, to look at the world
 * from inside a stage. Destruction is tested through weak handles, which read empty once their
 * object is gone, and through a count of live objects that must return to where it began.
 */
#include <gtest/gtest.h>

#include "engine/core/ref_remap.h"
#include "engine/core/world.h"
#include "tests/engine/support/probe.h"

namespace Engine {
namespace {

// A frame of a sixtieth of a second, so 30 of them make the half second that the delayed destroy
// waits for.
constexpr double kFrame = 1.0 / 60.0;

// Records every lifecycle call into a shared journal.
class Recorder : public ComponentOf<Recorder> {
 public:
  // Null until Make sets it, and calls that arrive before then are not recorded.
  std::vector<std::string>* journal = nullptr;
  std::string tag;
  void Say(const std::string& what) {
    if (journal) journal->push_back(tag + "." + what);
  }
  void Awake() override { Say("Awake"); }
  void OnEnable() override { Say("OnEnable"); }
  void Start() override { Say("Start"); }
  void Update() override { Say("Update"); }
  void LateUpdate() override { Say("LateUpdate"); }
  void OnDisable() override { Say("OnDisable"); }
  void OnDestroy() override { Say("OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
 public:
  Recorder* Make(const std::string& tag, GameObject* parent = nullptr) {
    GameObject* o = world.CreateObject(tag, parent);
    auto* r = o->AddComponent<Recorder>();
    // Set only after AddComponent returns. Outside a scene load Awake and OnEnable have already
    // run by then and leave no line; while a scene is being built they wait until its builder is
    // done, so they are recorded.
    r->journal = &lines;
    r->tag = tag;
    return r;
  }
  World world;
  std::vector<std::string> lines;
};

TEST_F(LifecycleTest, SceneObjectsAwakeTogetherThenStartBeforeFirstUpdate) {
  // The builder runs when the load is carried out, not here, so the journal stays empty until the
  // next frame.
  world.RegisterScene("S", [&](World&) {
    Make("A");
    Make("B");
  });
  world.LoadScene("S");
  EXPECT_TRUE(lines.empty()) << "the load waits for the next frame";
  world.Frame(kFrame);
  // Waking goes object by object, with OnEnable right after each Awake, but no Start comes until
  // the whole scene is awake. Updates and late updates then each pass over both objects in
  // creation order.
  std::vector<std::string> expected{"A.Awake", "A.OnEnable", "B.Awake",  "B.OnEnable",   "A.Start",
                                    "B.Start", "A.Update",   "B.Update", "A.LateUpdate", "B.LateUpdate"};
  EXPECT_EQ(lines, expected);
}

TEST_F(LifecycleTest, SceneLoadTearsDownOldSceneBeforeBuildingNew) {
  std::vector<std::string> order;
  world.RegisterScene("Old", [&](World&) { Make("Old"); });
  world.RegisterScene("New", [&](World&) { Make("New"); });
  world.SceneLoaded.Add([&](const std::string& n) { lines.push_back("loaded " + n); });
  world.LoadScene("Old");
  world.Frame(kFrame);
  // Drops the first scene's lines, so the journal holds just the change from one scene to the
  // other.
  lines.clear();
  world.LoadScene("New");
  world.Frame(kFrame);
  // The old scene is wholly gone before the new one wakes, and the loaded event falls between the
  // new scene's OnEnable and its Start.
  std::vector<std::string> expected{"Old.OnDisable", "Old.OnDestroy", "New.Awake",  "New.OnEnable",
                                    "loaded New",    "New.Start",     "New.Update", "New.LateUpdate"};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(world.ActiveSceneName(), "New");
}

TEST_F(LifecycleTest, KeptObjectsSurviveSceneLoads) {
  world.RegisterScene("S", [&](World&) {});
  Ref<GameObject> kept(Make("Kept")->gameObject());
  Ref<GameObject> lost(Make("Lost")->gameObject());
  // The two objects differ only in this call, so it alone accounts for one outliving the load.
  world.DontDestroyOnLoad(kept.Get());
  world.LoadScene("S");
  world.Frame(kFrame);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(lost);
}

TEST_F(LifecycleTest, DestroyIsDeferredUntilTheStageEnds) {
  Recorder* r = Make("X");
  Ref<GameObject> ref(r->gameObject());
  world.Destroy(r->gameObject());
  // Asking outside a frame destroys nothing yet; the request is carried out during the frame that
  // follows.
  EXPECT_TRUE(ref);
  world.Frame(kFrame);
  EXPECT_FALSE(ref);
  EXPECT_EQ(lines.back(), "X.OnDestroy");
}

TEST_F(LifecycleTest, DestroyedTreesFreeEveryObjectAndComponent) {
  // Counted after the fixture's world exists, so whatever the world itself holds is part of the
  // baseline.
  size_t before = ObjectTable::LiveCount();
  GameObject* root = world.CreateObject("Root");
  for (int i = 0; i < 3; ++i) Make("Child", root);
  GameObject* copy = world.Instantiate(root);
  world.Destroy(root);
  world.Destroy(copy);
  world.Frame(kFrame);
  EXPECT_EQ(ObjectTable::LiveCount(), before);
}

TEST_F(LifecycleTest, DelayedDestroyFollowsGameTime) {
  Ref<GameObject> ref(world.CreateObject("X"));
  world.Destroy(ref.Get(), 0.5f);
  // 29 frames come to about 0.483 seconds, just short of the delay; the thirtieth reaches 0.5.
  for (int i = 0; i < 29; ++i) world.Frame(kFrame);
  EXPECT_TRUE(ref);
  world.Frame(kFrame);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ChildrenDieWithTheirParent) {
  GameObject* parent = world.CreateObject("P");
  Ref<GameObject> child(world.CreateObject("C", parent));
  // Only the parent is named, so the child must go by way of the hierarchy.
  world.Destroy(parent);
  world.Frame(kFrame);
  EXPECT_FALSE(child);
}

TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeAndReactivationEnablesIt) {
  Recorder* parent = Make("P");
  Make("C", parent->gameObject());
  world.Frame(kFrame);
  lines.clear();
  // Takes effect inside the call, parent before child, without waiting for a frame.
  parent->gameObject()->SetActive(false);
  EXPECT_EQ(lines, (std::vector<std::string>{"P.OnDisable", "C.OnDisable"}));
  lines.clear();
  world.Frame(kFrame);
  EXPECT_TRUE(lines.empty()) << "inactive objects get no updates";
  parent->gameObject()->SetActive(true);
  EXPECT_EQ(lines, (std::vector<std::string>{"P.OnEnable", "C.OnEnable"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsThatFrameButUpdatesNext) {
  struct Spawner : ComponentOf<Spawner> {
    LifecycleTest* test = nullptr;
    bool done = false;
    void Update() override {
      // The flag limits this to one object; otherwise each further update would add another.
      if (!done) test->Make("Late");
      done = true;
    }
  };
  auto* s = world.CreateObject("S")->AddComponent<Spawner>();
  s->test = this;
  // The new object gets its Start and LateUpdate in the frame that made it, but no Update, as the
  // update pass was already running when it joined.
  world.Frame(kFrame);
  // (Its Awake ran inside AddComponent, before the journal was attached.)
  EXPECT_EQ(lines, (std::vector<std::string>{"Late.Start", "Late.LateUpdate"}));
}

// A component with a reference into its own hierarchy and one outside it.
class Linked : public ComponentOf<Linked> {
 public:
  Ref<GameObject> Inner;
  Ref<GameObject> Outer;
  Event<> Changed;
  // Lists the two references as the component's scene fields; the event is left out, and the copy
  // in the test below starts without subscribers.
  static constexpr auto SceneFields = Fields(&Linked::Inner, &Linked::Outer);
};

TEST_F(LifecycleTest, TemplateCopiesRemapInnerReferencesAndKeepOuterOnes) {
  GameObject* outside = world.CreateObject("Outside");
  GameObject* tpl = world.CreateTemplate("Tpl");
  GameObject* tplChild = world.CreateObject("Child", tpl);
  auto* link = tpl->AddComponent<Linked>();
  link->Inner = tplChild;
  link->Outer = outside;
  link->Changed.Add([] {});
  tpl->transform().SetLocalPosition({1, 2, 0});

  // The object that Outer refers to also serves as the copy's parent. It lies outside the
  // template, so the reference must still point to it afterwards.
  GameObject* copy = world.Instantiate(tpl, outside);
  auto* copied = copy->GetComponent<Linked>();
  EXPECT_EQ(copy->Name(), "Tpl(Clone)");
  // The copied reference must lead to the copy's own child, not to the template's.
  EXPECT_EQ(copied->Inner.Get(), copy->FindChild("Child"));
  EXPECT_EQ(copied->Outer.Get(), outside);
  EXPECT_FALSE(copied->Changed.HasSubscribers()) << "subscriptions are not copied";
  EXPECT_EQ(copy->transform().LocalPosition(), (Vector3{1, 2, 0}));
  EXPECT_EQ(world.FindObjectOfType<Linked>(), copied) << "templates are never found";
}

TEST(Transforms, WorldPoseComposesParentPositionAndScale) {
  World world;
  GameObject* parent = world.CreateObject("P");
  parent->transform().SetLocalPosition({1, 1, 0});
  parent->transform().SetLocalScale({2, 2, 1});
  GameObject* child = world.CreateObject("C", parent);
  child->transform().SetLocalPosition({1, -1, 0});
  // The local position is scaled and then shifted: x is 1 + 2 * 1 = 3 and y is 1 + 2 * -1 = -1.
  EXPECT_EQ(child->transform().Position(), (Vector3{3, -1, 0}));
  child->transform().SetPosition({5, 5, 0});
  // The same sum backwards: (5 - 1) / 2 = 2 on both axes.
  EXPECT_EQ(child->transform().LocalPosition(), (Vector3{2, 2, 0}));
  child->SetParent(nullptr);  // keeps its world pose by default
  EXPECT_EQ(child->transform().LocalPosition(), (Vector3{5, 5, 0}));
  // The parent's scale of 2 moves into the child's own, so it keeps its size in the world once
  // detached.
  EXPECT_EQ(child->transform().LocalScale(), (Vector3{2, 2, 1}));
}

TEST(Clock, TimeScaleWrittenDuringAFrameAppliesFromTheNext) {
  World world;
  world.Frame(kFrame);
  world.Time().SetTimeScale(0);
  // The frame has run already, so its interval stays as it was; the zero scale shows after the
  // next one.
  EXPECT_FLOAT_EQ(world.Time().DeltaTime(), static_cast<float>(kFrame));
  world.Frame(kFrame);
  EXPECT_EQ(world.Time().DeltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(world.Time().UnscaledDeltaTime(), static_cast<float>(kFrame));
  world.Time().SetTimeScale(-1);
  EXPECT_EQ(world.Time().TimeScale(), 0.0f) << "negative scales are ignored";
}

TEST(Clock, LongFramesAreCappedInGameTimeOnly) {
  World world;
  world.Frame(2.0);
  // Two seconds are cut to a third of a second of game time, while the real clock takes them in
  // full.
  EXPECT_FLOAT_EQ(world.Time().DeltaTime(), 1.0f / 3.0f);
  EXPECT_DOUBLE_EQ(world.Time().RealTime(), 2.0);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

using Testing::Probe;

// Until the stage in which it was destroyed ends, a destroyed object is
// still there for every lookup; only afterwards do its handles read empty.
TEST(DeferredDestroy, DestroyedObjectsStayFindableUntilTheStageEnds) {
  World world;
  GameObject* doomed = world.CreateObject("Doomed");
  Probe* doomedProbe = doomed->AddComponent<Probe>();
  // This object stays and loses a single component, to show that components are held back until
  // the stage ends just as whole objects are.
  GameObject* partly = world.CreateObject("Partly");
  Probe* lostComponent = partly->AddComponent<Probe>();
  world.Frame(kFrame);

  struct Seen {
    bool object = false, component = false, ofType = false, handle = false, lostComponent = false;
  };
  Seen inUpdate, inLate;
  auto look = [&](Seen& s) {
    s.object = world.FindObject("Doomed") != nullptr;
    s.component = doomed->GetComponent<Probe>() == doomedProbe;
    s.ofType = false;
    for (Probe* p : world.FindObjectsOfType<Probe>()) s.ofType |= p == doomedProbe;
    s.handle = static_cast<bool>(Ref<GameObject>(doomed));
    s.lostComponent = partly->GetComponent<Probe>() != nullptr;
  };
  // Made while the object is alive, so the late check has a handle to ask once the raw pointer
  // must no longer be used.
  Ref<GameObject> doomedRef(doomed);
  GameObject* watcher = world.CreateObject("Watcher");
  // Killer before looker on the same object: the looker's update then runs after the destroy calls
  // but within the same stage.
  Probe* killer = watcher->AddComponent<Probe>();
  Probe* looker = watcher->AddComponent<Probe>();
  killer->OnUpdate = [&] {
    world.Destroy(doomed);
    world.Destroy(lostComponent);
  };
  looker->OnUpdate = [&] { look(inUpdate); };
  // Does not use the shared look function, because that reads through the raw pointer to the
  // doomed object, which is gone by this stage. Only the name search, the earlier handle and the
  // surviving object can be asked.
  looker->OnLate = [&] {
    inLate.object = world.FindObject("Doomed") != nullptr;
    inLate.handle = static_cast<bool>(doomedRef);
    inLate.lostComponent = partly->GetComponent<Probe>() != nullptr;
  };
  world.Frame(kFrame);
  EXPECT_TRUE(inUpdate.object);
  EXPECT_TRUE(inUpdate.component);
  EXPECT_TRUE(inUpdate.ofType);
  EXPECT_TRUE(inUpdate.handle);
  EXPECT_TRUE(inUpdate.lostComponent);
  EXPECT_FALSE(inLate.object);
  EXPECT_FALSE(inLate.handle);
  EXPECT_FALSE(inLate.lostComponent);
}

TEST(DeferredDestroy, WholeTreesGoAtOnceAndFreeEverything) {
  World world;
  size_t before = ObjectTable::LiveCount();
  GameObject* parent = world.CreateObject("Parent");
  // Handles and not raw pointers, since half of the children are gone by the time the parent is
  // destroyed.
  std::vector<Ref<GameObject>> children;
  for (int i = 0; i < 2000; ++i) children.emplace_back(world.CreateObject("Child", parent));
  world.CreateObject("Loner", parent);
  for (int i = 0; i < 1000; ++i) world.Destroy(children[static_cast<size_t>(i)].Get());
  world.Frame(kFrame);
  // 2000 children and the loner make 2001; the 1000 destroyed must also have left the parent's
  // list, which leaves 1001.
  EXPECT_EQ(parent->Children().size(), 1001u);
  world.Destroy(parent);
  world.Frame(kFrame);
  EXPECT_EQ(ObjectTable::LiveCount(), before);
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(Clock, FixedUpdateSeesTheFixedStep) {
  World world;
  std::vector<float> seen;
  auto* p = world.CreateObject("P")->AddComponent<Probe>();
  p->OnFixed = [&] { seen.push_back(world.Time().DeltaTime()); };
  // 0.05 seconds hold two fixed steps of 0.02, with 0.01 left over that is too short for a third.
  world.Frame(0.05);
  ASSERT_EQ(seen.size(), 2u);
  // Inside a fixed step the ordinary DeltaTime reads as the step's length, so the same code works
  // in both kinds of update.
  EXPECT_FLOAT_EQ(seen[0], world.Time().FixedDeltaTime());
  EXPECT_FLOAT_EQ(world.Time().DeltaTime(), 0.05f) << "Update sees the frame's interval again";
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST(DeferredDestroy, AnObjectMadeUnderADyingOneGoesToo) {
  World world;
  size_t before = ObjectTable::LiveCount();
  GameObject* parent = world.CreateObject("Parent");
  Ref<GameObject> late;
  // Creates a child while its parent is being torn down, after the parent's destruction has begun.
  // The newcomer must not be left behind without a parent.
  parent->AddComponent<Testing::Probe>()->OnDestroyed = [&] { late = world.CreateObject("Late", parent); };
  world.Destroy(parent);
  world.Frame(kFrame);
  EXPECT_FALSE(late) << "destroyed in the same frame, at the next drain";
  // The live count shows that the late child was really freed, not just cut off from its handle.
  EXPECT_EQ(ObjectTable::LiveCount(), before);
}

}  // namespace
}  // namespace Engine
