// Trigger contacts that break because one side goes away, and the order in
// which simultaneous contacts are reported.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "tests/engine/support/probe.h"

namespace Engine {
namespace {

using Testing::Probe;

// Shorter than a 0.02 s fixed step, so one frame may run no physics at all. Tests here run two or
// three frames before they check for contacts.
constexpr double kFrame = 1.0 / 60.0;

GameObject* Zone(World& world, const std::string& name, Vector3 at) {
  GameObject* zone = world.CreateObject(name);
  zone->transform().SetPosition(at);
  zone->AddComponent<BoxCollider2D>()->IsTrigger = true;
  zone->AddComponent<Rigidbody2D>()->Type = BodyType::Dynamic;
  return zone;
}

GameObject* Box(World& world, const std::string& name, Vector3 at) {
  GameObject* box = world.CreateObject(name);
  box->transform().SetPosition(at);
  box->AddComponent<BoxCollider2D>();
  return box;
}

// Starts each test with the box already inside the zone. Members initialise in declaration order,
// so `world` must stay above the objects made in it. `boxCollider` is kept for its address alone,
// which can still be compared with `exits` after the box is destroyed.
struct BrokenContact : ::testing::Test {
  World world;
  GameObject* zone = Zone(world, "Zone", {0, 0, 0});
  GameObject* box = Box(world, "Box", {0, 0, 0});
  Collider2D* boxCollider = box->GetComponent<Collider2D>();
  Probe* zoneProbe = zone->AddComponent<Probe>();
  std::vector<Collider2D*> exits;
  int enters = 0;

  void SetUp() override {
    zoneProbe->OnEnter = [&](Collider2D*) { ++enters; };
    zoneProbe->OnExit = [&](Collider2D* other) { exits.push_back(other); };
    for (int i = 0; i < 3; ++i) world.Frame(kFrame);
    // A fatal failure here skips the test body, so no test looks for an exit without one enter
    // before it.
    ASSERT_EQ(enters, 1);
  }
};

TEST_F(BrokenContact, ExitNamesTheColliderDestroyedFromUpdate) {
  // Clearing `box` makes the destruction happen once, though the callback runs again in later
  // frames.
  zoneProbe->OnUpdate = [&] {
    if (box) world.Destroy(box);
    box = nullptr;
  };
  for (int i = 0; i < 3; ++i) world.Frame(kFrame);
  EXPECT_EQ(exits, (std::vector<Collider2D*>{boxCollider}));
}

TEST_F(BrokenContact, ExitNamesTheColliderDeactivatedOrDisabled) {
  box->SetActive(false);
  for (int i = 0; i < 3; ++i) world.Frame(kFrame);
  EXPECT_EQ(exits, (std::vector<Collider2D*>{boxCollider}));
  box->SetActive(true);
  for (int i = 0; i < 3; ++i) world.Frame(kFrame);
  EXPECT_EQ(enters, 2) << "back in the zone after reactivation";
  boxCollider->SetEnabled(false);
  for (int i = 0; i < 3; ++i) world.Frame(kFrame);
  // `exits` is never cleared, so the first entry is from the deactivation and the second from the
  // disabling.
  EXPECT_EQ(exits, (std::vector<Collider2D*>{boxCollider, boxCollider}));
}

// Builds two zones and three boxes all overlapping, and lists the trigger
// callbacks of one fixed step in the order they came.
std::vector<std::string> ContactOrder(World& world) {
  std::vector<std::string> order;
  std::vector<GameObject*> zones{Zone(world, "Z1", {0, 0, 0}), Zone(world, "Z2", {0.2f, 0, 0})};
  std::vector<GameObject*> boxes{Box(world, "B1", {0, 0, 0}), Box(world, "B2", {0.1f, 0, 0}),
                                 Box(world, "B3", {0.3f, 0, 0})};
  for (GameObject* o : zones) {
    Probe* p = o->AddComponent<Probe>();
    // Only entries are recorded, so a further step in which the contacts merely stay would add
    // nothing to the list.
    p->OnEnter = [&order, o](Collider2D* other) { order.push_back(o->Name() + ">" + other->Name()); };
  }
  world.Frame(kFrame);
  world.Frame(kFrame);
  // The callbacks hold a reference to the local `order`, while the world and its probes outlive
  // this function. Left in place, a later contact would write to a dead vector.
  for (GameObject* o : zones) o->GetComponent<Probe>()->OnEnter = nullptr;
  return order;
}

TEST(TriggerOrder, SameSceneSameOrderWhateverCameBefore) {
  std::vector<std::string> fresh;
  {
    World world;
    fresh = ContactOrder(world);
  }
  // Two zones times three boxes give 6, and the zones add 2 by each hearing the other. Boxes have
  // no probe, so box against box adds nothing.
  ASSERT_EQ(fresh.size(), 8u) << "each zone meets three boxes, and the zones meet each other";
  {
    // Unrelated churn first: objects made and destroyed in a scrambled order.
    World world;
    std::vector<Ref<GameObject>> churn;
    for (int i = 0; i < 64; ++i) churn.emplace_back(world.CreateObject("Churn"));
    // Destroys every third object, 22 of the 64, to leave gaps. The reverse loop then goes over
    // all 64 indices, those 22 included.
    for (int i = 0; i < 64; i += 3) world.Destroy(churn[static_cast<size_t>(i)].Get());
    world.Frame(kFrame);
    for (int i = 63; i >= 0; --i) world.Destroy(churn[static_cast<size_t>(i)].Get());
    world.Frame(kFrame);
    EXPECT_EQ(ContactOrder(world), fresh);
  }
  {
    World world;
    EXPECT_EQ(ContactOrder(world), fresh) << "a second run in the same process";
  }
}

}  // namespace
}  // namespace Engine
