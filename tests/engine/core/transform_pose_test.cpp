// What a transform says of its pose changing: whatever moves a node or a
// parent of it (a move, a scale, a new parent) advances its count, writing
// the same placement again or moving another branch does not, and no pose
// ever changes unseen.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/split_mix.h"
#include "engine/core/world.h"

namespace Engine {
namespace {

bool SameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A top, a middle and a leaf in a row, and one node on its own.
struct Chain {
  World world;
  GameObject* top = world.CreateObject("Top");
  GameObject* middle = world.CreateObject("Middle", top);
  GameObject* leaf = world.CreateObject("Leaf", middle);
  GameObject* elsewhere = world.CreateObject("Elsewhere");

  Chain() {
    top->transform().SetLocalPosition({1, 2, 0});
    middle->transform().SetLocalPosition({3, 0, 0});
    middle->transform().SetLocalScale({2, 2, 1});
    leaf->transform().SetLocalPosition({0.5f, 1, 0});
    elsewhere->transform().SetLocalPosition({-4, 0, 0});
    elsewhere->transform().SetLocalScale({0.5f, 3, 1});
  }
};

TEST(TransformPose, WhatMovesANodeAdvancesTheCountOfEverythingUnderIt) {
  const struct {
    const char* name;
    std::function<void(Chain&)> move;
    bool leafMoves;
  } moves[] = {
      {"the top moved",
       [](Chain& c) {
         c.top->transform().SetLocalPosition({-7, 5, 0});
       },
       true},
      {"the top scaled",
       [](Chain& c) {
         c.top->transform().SetLocalScale({3, 0.25f, 1});
       },
       true},
      {"the middle placed in the world",
       [](Chain& c) {
         c.middle->transform().SetPosition({10, -3, 0});
       },
       true},
      {"the middle hung elsewhere", [](Chain& c) { c.middle->SetParent(c.elsewhere, false); }, true},
      // The leaf stays where it was, however its pose is now folded.
      {"the middle hung elsewhere keeping its place", [](Chain& c) { c.middle->SetParent(c.elsewhere, true); }, false},
      {"the middle taken to the top", [](Chain& c) { c.middle->SetParent(nullptr, false); }, true},
  };
  for (const auto& m : moves) {
    SCOPED_TRACE(m.name);
    Chain c;
    const uint64_t leafVersion = c.leaf->transform().PoseChangedAt();
    const uint64_t elsewhereVersion = c.elsewhere->transform().PoseChangedAt();
    const Vector3 leafBefore = c.leaf->transform().Position();
    m.move(c);
    EXPECT_GT(c.leaf->transform().PoseChangedAt(), leafVersion);
    EXPECT_EQ(c.elsewhere->transform().PoseChangedAt(), elsewhereVersion) << "another branch moved too";
    if (m.leafMoves) {
      EXPECT_FALSE(SameBits(c.leaf->transform().Position(), leafBefore));
    }
  }
}

TEST(TransformPose, WritingTheSamePlacementOrMovingAnotherBranchLeavesAPoseAtRest) {
  Chain c;
  GameObject *top = c.top, *middle = c.middle, *leaf = c.leaf, *elsewhere = c.elsewhere;
  const uint64_t leafVersion = leaf->transform().PoseChangedAt();
  middle->transform().SetLocalPosition(middle->transform().LocalPosition());
  top->transform().SetLocalScale(top->transform().LocalScale());
  leaf->transform().SetPosition(leaf->transform().Position());
  elsewhere->transform().SetLocalPosition({9, 9, 0});
  EXPECT_EQ(leaf->transform().PoseChangedAt(), leafVersion);
  // A signed zero is another placement: kept bit for bit, so it counts.
  leaf->transform().SetLocalPosition({0.5f, 1, -0.0f});
  EXPECT_GT(leaf->transform().PoseChangedAt(), leafVersion);
}

// Random moves, scales, placements in the world and rehangings over a small
// forest; whenever a node's pose differs from when it was last looked at,
// its count has advanced past what it was then.
TEST(TransformPose, RandomChangesNeverChangeAPoseUnseen) {
  World world;
  std::vector<GameObject*> nodes;
  uint64_t seed = 0x5eed;
  auto next = [&](uint64_t n) { return SplitMixNext(seed) % n; };
  auto value = [&] { return static_cast<float>(static_cast<int>(next(33)) - 16) * 0.25f; };
  for (int i = 0; i < 16; ++i)
    nodes.push_back(
        world.CreateObject("N" + std::to_string(i), i > 0 && next(3) ? nodes[next(nodes.size())] : nullptr));

  std::vector<Vector3> positions(nodes.size()), scales(nodes.size());
  std::vector<uint64_t> versions(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    nodes[i]->transform().GetWorldPose(positions[i], scales[i]);
    versions[i] = nodes[i]->transform().PoseChangedAt();
  }
  for (int step = 0; step < 3000; ++step) {
    GameObject* o = nodes[next(nodes.size())];
    switch (next(6)) {
      case 0:
        o->transform().SetLocalPosition({value(), value(), 0});
        break;
      case 1:
        o->transform().SetLocalScale({value(), value(), 1});
        break;
      case 2:
        o->transform().SetPosition({value(), value(), 0});
        break;
      case 3:
        o->SetParent(next(4) ? nodes[next(nodes.size())] : nullptr, next(2) == 0);
        break;
      case 4:
        o->transform().SetLocalPosition(o->transform().LocalPosition());
        break;
      default:
        (void)o->transform().Position();
        break;  // a read in between
    }
    // Only some nodes are looked at each step, so changes pile up between looks.
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (next(3) == 0) continue;
      Vector3 position, scale;
      nodes[i]->transform().GetWorldPose(position, scale);
      if (!SameBits(position, positions[i]) || !SameBits(scale, scales[i])) {
        EXPECT_GT(nodes[i]->transform().PoseChangedAt(), versions[i]) << nodes[i]->Name() << " moved unseen";
      }
      positions[i] = position;
      scales[i] = scale;
      versions[i] = nodes[i]->transform().PoseChangedAt();
    }
    if (HasFailure()) {
      ADD_FAILURE() << "at step " << step;
      return;
    }
  }
}

}  // namespace
}  // namespace Engine
