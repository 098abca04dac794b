// Colliders at rest cost no overlap tests, yet a contact still starts, stays
// and ends as the bodies move, whichever side moves.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/split_mix.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "tests/engine/support/probe.h"

namespace Engine {
namespace {

using Testing::Probe;

// One fixed step a frame, so each frame below is one physics step.
constexpr double kFrame = 0.02;

// A kinematic trigger zone and a row of bodyless boxes under one parent, as a
// dead line and a board's numbers are.
struct Row {
  World world;
  GameObject* zone = world.CreateObject("Zone");
  GameObject* board = world.CreateObject("Board");
  std::vector<GameObject*> boxes;
  std::vector<std::string> heard;

  explicit Row(int count) {
    auto* trigger = zone->AddComponent<BoxCollider2D>();
    trigger->IsTrigger = true;
    trigger->Size = {1, 1};
    auto* body = zone->AddComponent<Rigidbody2D>();
    body->UseFullKinematicContacts = true;
    auto* probe = zone->AddComponent<Probe>();
    probe->OnEnter = [this](Collider2D* o) { heard.push_back("enter " + o->gameObject()->Name()); };
    probe->OnStay = [this](Collider2D* o) { heard.push_back("stay " + o->gameObject()->Name()); };
    probe->OnExit = [this](Collider2D* o) { heard.push_back("exit " + o->gameObject()->Name()); };
    for (int i = 0; i < count; ++i) {
      GameObject* box = world.CreateObject("B" + std::to_string(i), board);
      box->transform().SetLocalPosition({10.0f + 2.0f * static_cast<float>(i), 0, 0});
      box->AddComponent<BoxCollider2D>();
      boxes.push_back(box);
    }
    world.Frame(kFrame);  // the first frame wakes the scene; the steps follow
  }
  std::vector<std::string> Step() {
    heard.clear();
    world.Frame(kFrame);
    return heard;
  }
  const PhysicsWorld& Physics() { return world.Physics(); }
};

using Heard = std::vector<std::string>;

TEST(RestingBodies, AtRestNothingIsTestedAndAContactAtRestStays) {
  Row row(20);
  row.boxes[3]->transform().SetPosition({0, 0, 0});
  EXPECT_EQ(row.Step(), Heard{"enter B3"});
  EXPECT_EQ(row.Physics().MovedCount(), 1u) << "only the box put on the zone";
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(row.Step(), Heard{"stay B3"});
    EXPECT_EQ(row.Physics().MovedCount(), 0u);
    EXPECT_EQ(row.Physics().PairTestCount(), 0u);
  }
}

TEST(RestingBodies, TwoZonesAtRestHearEachOtherOnceAStep) {
  Row row(0);
  GameObject* other = row.world.CreateObject("Other");
  auto* trigger = other->AddComponent<BoxCollider2D>();
  trigger->IsTrigger = true;
  other->AddComponent<Rigidbody2D>()->UseFullKinematicContacts = true;
  auto* probe = other->AddComponent<Probe>();
  probe->OnEnter = [&row](Collider2D* o) { row.heard.push_back("other enters " + o->gameObject()->Name()); };
  probe->OnStay = [&row](Collider2D* o) { row.heard.push_back("other stays in " + o->gameObject()->Name()); };
  EXPECT_EQ(row.Step(), (Heard{"enter Other", "other enters Zone"}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(row.Step(), (Heard{"stay Other", "other stays in Zone"}));
}

TEST(RestingBodies, AtRestABodyWakesWhenMovedOrHit) {
  // Each puts one side `dy` above the other: B5 (at x = 20) or the zone.
  const struct {
    const char* name;
    void (*place)(Row&, float dy);
    size_t moved, tests;
  } movers[] = {
      // One box moves: it alone is tested against the zone at rest.
      {"the box moves",
       [](Row& r, float dy) {
         r.boxes[5]->transform().SetPosition({0, dy, 0});
       },
       1, 1},
      // The zone moves onto boxes at rest: it is tested against each of them.
      {"the zone moves",
       [](Row& r, float dy) {
         r.zone->transform().SetPosition({20, dy, 0});
       },
       1, 20},
  };
  for (const auto& m : movers) {
    SCOPED_TRACE(m.name);
    Row row(20);
    row.Step();
    row.Step();
    m.place(row, 0.25f);
    EXPECT_EQ(row.Step(), Heard{"enter B5"});
    EXPECT_EQ(row.Physics().MovedCount(), m.moved);
    EXPECT_EQ(row.Physics().PairTestCount(), m.tests);
    EXPECT_EQ(row.Step(), Heard{"stay B5"});
    m.place(row, 0.5f);
    EXPECT_EQ(row.Step(), Heard{"stay B5"}) << "still overlapping after a small move";
    m.place(row, 5);
    EXPECT_EQ(row.Step(), Heard{"exit B5"});
    EXPECT_EQ(row.Step(), Heard{});
  }
}

TEST(RestingBodies, AParentMovingWakesWhatHangsUnderIt) {
  Row row(20);
  row.Step();
  row.Step();
  // The board slides its third box onto the zone.
  row.board->transform().SetLocalPosition({-14, 0, 0});
  EXPECT_EQ(row.Step(), Heard{"enter B2"});
  EXPECT_EQ(row.Physics().MovedCount(), 20u);
  EXPECT_EQ(row.Step(), Heard{"stay B2"});
  EXPECT_EQ(row.Physics().MovedCount(), 0u);
}

TEST(RestingBodies, AResizedOrReenabledColliderAtRestIsTestedAgain) {
  Row row(20);
  row.Step();
  row.Step();
  // B0 sits at x = 10; grown wide enough it reaches the zone without moving.
  row.boxes[0]->GetComponent<BoxCollider2D>()->Size = {21, 1};
  EXPECT_EQ(row.Step(), Heard{"enter B0"});
  row.boxes[0]->GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(row.Step(), Heard{});
  row.boxes[0]->GetComponent<BoxCollider2D>()->SetEnabled(true);
  EXPECT_EQ(row.Step(), Heard{"enter B0"});
}

// Random moves of boxes, zones and their parents, resizes and switches off
// and on, a few at a time so that most colliders rest in most steps. After
// every step, the contacts the zones were told of (entered and not exited)
// are the overlaps worked out from scratch.
TEST(RestingBodies, RandomMovesKeepTheContactsOfAFromScratchTest) {
  World world;
  uint64_t seed = 0xb0d1e5;
  auto next = [&](uint64_t n) { return SplitMixNext(seed) % n; };
  auto coordinate = [&] { return static_cast<float>(static_cast<int>(next(41)) - 20) * 0.25f; };
  std::vector<GameObject*> parents{world.CreateObject("P0"), world.CreateObject("P1")};
  std::vector<GameObject*> objects;
  std::set<std::pair<const Collider2D*, const Collider2D*>> told;
  for (int i = 0; i < 18; ++i) {
    const bool zone = i % 6 == 0;
    GameObject* o = world.CreateObject((zone ? "Z" : "B") + std::to_string(i), next(3) ? parents[next(2)] : nullptr);
    o->transform().SetLocalPosition({coordinate(), coordinate(), 0});
    auto* collider = o->AddComponent<BoxCollider2D>();
    collider->Size = {1 + static_cast<float>(next(3)), 1};
    if (zone) {
      collider->IsTrigger = true;
      o->AddComponent<Rigidbody2D>()->UseFullKinematicContacts = true;
      auto* probe = o->AddComponent<Probe>();
      probe->OnEnter = [&told, collider](Collider2D* other) { told.insert({collider, other}); };
      probe->OnExit = [&told, collider](Collider2D* other) { told.erase({collider, other}); };
    }
    objects.push_back(o);
  }
  world.Frame(kFrame);
  int stepsInContact = 0;
  for (int step = 0; step < 1500; ++step) {
    for (uint64_t changes = next(3); changes > 0; --changes) {
      GameObject* o = objects[next(objects.size())];
      switch (next(8)) {
        case 0:
          parents[next(2)]->transform().SetLocalPosition({coordinate(), coordinate(), 0});
          break;
        case 1:
          o->GetComponent<BoxCollider2D>()->Size = {1 + static_cast<float>(next(3)), 1};
          break;
        case 2:
          o->GetComponent<BoxCollider2D>()->SetEnabled(!o->GetComponent<BoxCollider2D>()->Enabled());
          break;
        default:
          o->transform().SetLocalPosition({coordinate(), coordinate(), 0});
          break;
      }
    }
    world.Frame(kFrame);
    std::set<std::pair<const Collider2D*, const Collider2D*>> overlapping;
    for (GameObject* a : objects) {
      auto* zone = a->GetComponent<BoxCollider2D>();
      if (!zone->IsTrigger || !zone->Enabled()) continue;
      for (GameObject* b : objects) {
        auto* other = b->GetComponent<BoxCollider2D>();
        if (a != b && other->Enabled() && zone->WorldBounds().Overlaps(other->WorldBounds()))
          overlapping.insert({zone, other});
      }
    }
    ASSERT_EQ(told, overlapping) << "at step " << step;
    stepsInContact += !overlapping.empty();
  }
  EXPECT_GT(stepsInContact, 500) << "the zones were too seldom hit for the test to tell";
}

}  // namespace
}  // namespace Engine
