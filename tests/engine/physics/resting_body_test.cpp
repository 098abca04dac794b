// Colliders at rest cost no overlap tests, yet a contact still starts, stays
// and ends as the bodies move, whichever side moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
}  // namespace Engine
