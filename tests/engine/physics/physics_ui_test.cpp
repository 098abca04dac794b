/*
 * Tests trigger contacts, cameras, mouse input and the UI through small worlds stepped by hand. A
 * test sets positions, flags or queued presses, runs frames where the effect needs them, and then
 * reads counters or asks the world. Trigger contacts are reported in fixed steps, which follow
 * scaled game time, so the number of frames run decides how many callbacks are due. Hit tests and
 * camera look-ups answer from the current state at once, while clicks go through the input queue
 * and take effect as frames run.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_dispatcher.h"
#include "engine/ui/ui_rect.h"

namespace Engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class TriggerLog : public ComponentOf<TriggerLog> {
 public:
  int enters = 0, stays = 0, exits = 0;
  void OnTriggerEnter2D(Collider2D*) override { ++enters; }
  void OnTriggerStay2D(Collider2D*) override { ++stays; }
  void OnTriggerExit2D(Collider2D*) override { ++exits; }
};

struct TriggerTest : ::testing::Test {
  World world;
  GameObject* zone = world.CreateObject("Zone");
  GameObject* mover = world.CreateObject("Mover");
  TriggerLog* log = zone->AddComponent<TriggerLog>();
  void SetUp() override {
    zone->AddComponent<BoxCollider2D>()->IsTrigger = true;
    zone->AddComponent<Rigidbody2D>()->Type = BodyType::Kinematic;
    mover->AddComponent<BoxCollider2D>();
    // A kinematic body against a dynamic one is a pair that reports, as the table in
    // BodyTypesDecideWhoReports shows.
    mover->AddComponent<Rigidbody2D>()->Type = BodyType::Dynamic;
    // Starts clear of the zone, so no contact exists until a test moves it.
    mover->transform().SetPosition({5, 0, 0});
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
};

TEST_F(TriggerTest, ReportsEnterThenStayPerFixedStepThenExit) {
  Frames(3);
  EXPECT_EQ(log->enters, 0);
  mover->transform().SetPosition({0.5f, 0, 0});
  Frames(6);  // 0.1 s of game time: five fixed steps
  EXPECT_EQ(log->enters, 1);
  // Of the five steps the first reports the enter and the other four a stay each.
  EXPECT_EQ(log->stays, 4);
  mover->transform().SetPosition({5, 0, 0});
  Frames(3);
  EXPECT_EQ(log->exits, 1);
}

TEST_F(TriggerTest, NothingIsReportedWhileTimeStands) {
  world.Time().SetTimeScale(0);
  mover->transform().SetPosition({0, 0, 0});
  // At time scale 0 these frames hold no fixed step. The overlap is still there when time runs
  // again, and the enter then comes once.
  Frames(10);
  EXPECT_EQ(log->enters, 0);
  world.Time().SetTimeScale(1);
  Frames(3);
  EXPECT_EQ(log->enters, 1);
}

TEST_F(TriggerTest, ExitIsReportedWhenTheOtherIsDestroyed) {
  mover->transform().SetPosition({0, 0, 0});
  Frames(3);
  world.Destroy(mover);
  Frames(3);
  EXPECT_EQ(log->exits, 1);
}

TEST(TriggerPairs, BodyTypesDecideWhoReports) {
  // The types a and b count only where bodyA or bodyB is true; otherwise the object has a collider
  // and no body. UseFullKinematicContacts is set on A's body alone.
  struct Case {
    bool bodyA;
    BodyType a;
    bool bodyB;
    BodyType b;
    bool fullKinematic;
    bool reports;
  };
  const Case cases[] = {
      {true, BodyType::Dynamic, false, BodyType::Static, false, true},
      {true, BodyType::Kinematic, true, BodyType::Dynamic, false, true},
      {true, BodyType::Kinematic, false, BodyType::Static, false, false},
      {true, BodyType::Kinematic, false, BodyType::Static, true, true},
      {true, BodyType::Kinematic, true, BodyType::Kinematic, false, false},
      {false, BodyType::Static, false, BodyType::Static, false, false},
  };
  for (const Case& c : cases) {
    World world;
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    auto* ca = a->AddComponent<BoxCollider2D>();
    ca->IsTrigger = true;
    auto* cb = b->AddComponent<BoxCollider2D>();
    if (c.bodyA) {
      auto* r = a->AddComponent<Rigidbody2D>();
      r->Type = c.a;
      r->UseFullKinematicContacts = c.fullKinematic;
    }
    if (c.bodyB) b->AddComponent<Rigidbody2D>()->Type = c.b;
    EXPECT_EQ(CanReportContact(*ca, *cb), c.reports);
  }
}

TEST(CameraTest, ScreenToWorldFollowsOrthographicSizeAndAspect) {
  World world;
  world.SetScreenSize({1080, 1920});
  GameObject* o = world.CreateObject("Camera");
  o->transform().SetPosition({0, 0, -10});
  auto* cam = o->AddComponent<Camera>();
  cam->OrthographicSize = 5;
  EXPECT_EQ(world.MainCamera(), cam);
  Vector3 topRight = cam->ScreenToWorldPoint({1080, 1920, 0});
  // Half the height is 5 and the aspect is 1080 / 1920 = 0.5625, so half the width is 5 * 0.5625 =
  // 2.8125. The point's z of 0 comes out at the camera's own -10.
  EXPECT_FLOAT_EQ(topRight.x, 2.8125f);
  EXPECT_FLOAT_EQ(topRight.y, 5.0f);
  EXPECT_FLOAT_EQ(topRight.z, -10.0f);
  Vector3 centre = cam->ScreenToWorldPoint({540, 960, 0});
  EXPECT_FLOAT_EQ(centre.x, 0.0f);
  EXPECT_FLOAT_EQ(centre.y, 0.0f);
}

TEST(CameraTest, TheMainCameraIsTheFirstEnabledOneMarkedMain) {
  World world;
  auto* first = world.CreateObject("First")->AddComponent<Camera>();
  auto* side = world.CreateObject("Side")->AddComponent<Camera>();
  side->IsMain = false;
  auto* second = world.CreateObject("Second")->AddComponent<Camera>();
  EXPECT_EQ(world.MainCamera(), first);
  first->SetEnabled(false);
  EXPECT_EQ(world.MainCamera(), second);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(world.MainCamera(), nullptr);
  first->SetEnabled(true);
  EXPECT_EQ(world.MainCamera(), first);
  world.Destroy(first->gameObject());
  // The destroy has taken effect once this frame is over; second is still inactive and side is not
  // marked main, so no camera remains.
  world.Frame(kFrame);
  EXPECT_EQ(world.MainCamera(), nullptr);
}

TEST(InputTest, PressAndReleaseInOneFrameAreBothSeen) {
  Input input;
  input.QueuePress({10, 10});
  input.QueueRelease({10, 10});
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  // The release was queued last, so the button ends up not held, though both edges are reported.
  EXPECT_FALSE(input.GetMouseButton(0));
  input.BeginFrame();
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  EXPECT_FALSE(input.GetMouseButtonUp(0));
}

struct UiTest : ::testing::Test {
  World world;
  GameObject* canvas = world.CreateObject("Canvas");
  void SetUp() override {
    world.SetScreenSize({1080, 1920});
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<UIRect>();
  }
  // Positions are offsets from the middle of the canvas, as the tests' points show: {0, 0} is hit
  // at {540, 960} and x = -300 at 240.
  GameObject* Element(const std::string& name, Vector2 pos, Vector2 size, GameObject* parent = nullptr) {
    GameObject* o = world.CreateObject(name, parent ? parent : canvas);
    auto* r = o->AddComponent<UIRect>();
    r->AnchoredPosition = pos;
    r->SizeDelta = size;
    o->AddComponent<Image>();
    return o;
  }
  void Click(Vector2 at) {
    world.GetInput().QueuePress(at);
    world.Frame(kFrame);
    world.GetInput().QueueRelease(at);
    world.Frame(kFrame);
  }
};

TEST_F(UiTest, TopmostElementIsHitFirst) {
  GameObject* below = Element("Below", {0, 0}, {400, 400});
  GameObject* above = Element("Above", {0, 0}, {200, 200});
  auto hits = world.Ui().RaycastAll({540, 960});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0]->gameObject(), above);
  EXPECT_EQ(hits[1]->gameObject(), below);
  EXPECT_TRUE(world.Ui().RaycastAll({10, 10}).empty());
}

TEST_F(UiTest, InvisibleGroupStillBlocksUnlessItSaysOtherwise) {
  GameObject* panel = Element("Panel", {0, 0}, {400, 400});
  auto* group = panel->AddComponent<CanvasGroup>();
  group->Alpha = 0;
  EXPECT_EQ(world.Ui().RaycastAll({540, 960}).size(), 1u);
  // No frame runs between the change and the next question, so RaycastAll must read the group as
  // it stands.
  group->BlocksRaycasts = false;
  EXPECT_TRUE(world.Ui().RaycastAll({540, 960}).empty());
}

TEST_F(UiTest, ClickNeedsPressAndReleaseOnTheSameButton) {
  auto* a = Element("A", {-300, 0}, {200, 200})->AddComponent<Button>();
  auto* b = Element("B", {300, 0}, {200, 200})->AddComponent<Button>();
  int clicksA = 0, clicksB = 0;
  a->OnClick.Add([&] { ++clicksA; });
  b->OnClick.Add([&] { ++clicksB; });
  Click({540 - 300, 960});
  EXPECT_EQ(clicksA, 1);
  world.GetInput().QueuePress({540 - 300, 960});
  world.Frame(kFrame);
  // A covers x from 140 to 340 and B from 740 to 940, so this release lands on B, and neither
  // button may count it.
  world.GetInput().QueueRelease({540 + 300, 960});
  world.Frame(kFrame);
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 0);
  a->Interactable = false;
  Click({540 - 300, 960});
  EXPECT_EQ(clicksA, 1);
}

TEST_F(UiTest, ToggleNotifiesOnlyOnChange) {
  auto* t = Element("T", {0, 0}, {100, 100})->AddComponent<Toggle>();
  std::vector<bool> seen;
  t->OnValueChanged.Add([&](bool v) { seen.push_back(v); });
  t->SetIsOn(true);
  t->SetIsOn(true);
  t->SetIsOnWithoutNotify(false);
  Click({540, 960});
  // The first true comes from SetIsOn; the repeat changes nothing and the switch to false is
  // silent, so the click turns the toggle on again and gives the second true.
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace Engine
