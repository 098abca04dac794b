// The ordered registry behind the stage lists and the systems' registries:
// creation order whatever the order of joining, and passes that are safe
// against joins and leaves while they run.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "engine/core/component_list.h"
#include "engine/core/world.h"

namespace Engine {
namespace {

class Plain : public ComponentOf<Plain> {};

struct ComponentListTest : ::testing::Test {
  World world;
  std::vector<Plain*> made;
  ComponentList list;
  void SetUp() override {
    for (int i = 0; i < 5; ++i) made.push_back(world.CreateObject("O")->AddComponent<Plain>());
  }
  std::vector<int> Order() {
    std::vector<int> out;
    list.ForEach(
        [&](Component& c) { out.push_back(static_cast<int>(std::find(made.begin(), made.end(), &c) - made.begin())); });
    return out;
  }
};

TEST_F(ComponentListTest, KeepsCreationOrderWhateverTheOrderOfJoining) {
  for (int i : {3, 1, 4, 0}) list.Add(*made[static_cast<size_t>(i)]);
  EXPECT_EQ(Order(), (std::vector<int>{0, 1, 3, 4}));
  list.Remove(*made[1]);
  list.Add(*made[2]);
  EXPECT_EQ(Order(), (std::vector<int>{0, 2, 3, 4}));
  EXPECT_EQ(list.Size(), 4u);
}

TEST_F(ComponentListTest, LeavingAndJoiningAgainBeforeAPassCountsOnce) {
  list.Add(*made[4]);
  list.Remove(*made[4]);
  list.Add(*made[4]);  // a hole and the same component again, side by side
  list.Remove(*made[4]);
  list.Add(*made[4]);
  EXPECT_TRUE(list.Contains(*made[4]));
  EXPECT_EQ(list.Size(), 1u);
  EXPECT_EQ(Order(), (std::vector<int>{4}));
  list.Remove(*made[4]);
  EXPECT_FALSE(list.Contains(*made[4]));
  EXPECT_TRUE(Order().empty());
}

TEST_F(ComponentListTest, APassSkipsWhatLeavesAndLeavesJoinsToTheNext) {
  for (int i : {0, 2, 4}) list.Add(*made[static_cast<size_t>(i)]);
  std::vector<int> seen;
  list.ForEach([&](Component& c) {
    int i = static_cast<int>(std::find(made.begin(), made.end(), &c) - made.begin());
    seen.push_back(i);
    if (i == 0) {
      list.Remove(*made[2]);
      list.Add(*made[1]);
      list.Add(*made[3]);
    }
  });
  EXPECT_EQ(seen, (std::vector<int>{0, 4}));
  EXPECT_EQ(Order(), (std::vector<int>{0, 1, 3, 4}));
}

// Long runs of joins and leaves with passes far apart, and changes made
// during passes: every pass sees exactly the members, in creation order.
TEST_F(ComponentListTest, RandomChurnWithRarePassesMatchesASimpleModel) {
  for (int i = 0; i < 300; ++i) made.push_back(world.CreateObject("O")->AddComponent<Plain>());
  std::mt19937 random(11);
  std::set<int> members;
  auto pick = [&] { return static_cast<int>(random() % made.size()); };
  auto change = [&] {
    int i = pick();
    if (members.count(i)) {
      list.Remove(*made[static_cast<size_t>(i)]);
      members.erase(i);
    } else {
      list.Add(*made[static_cast<size_t>(i)]);
      members.insert(i);
    }
  };
  for (int round = 0; round < 200; ++round) {
    const int changes = static_cast<int>(random() % 400);
    for (int k = 0; k < changes; ++k) change();
    ASSERT_EQ(list.Size(), members.size()) << "round " << round;
    if (round % 3 == 0) {
      // Changes during a pass wait for the next one; leaves are skipped at once.
      std::set<int> before = members;
      std::vector<int> seen;
      list.ForEach([&](Component& c) {
        const int i = static_cast<int>(std::find(made.begin(), made.end(), &c) - made.begin());
        seen.push_back(i);
        EXPECT_TRUE(members.count(i)) << "a member that left during the pass was reached";
        for (int k = static_cast<int>(random() % 4); k > 0; --k) change();
      });
      for (int i : seen) EXPECT_TRUE(before.count(i)) << "a join reached the pass under way";
      EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    }
    EXPECT_EQ(Order(), std::vector<int>(members.begin(), members.end())) << "round " << round;
  }
}

}  // namespace
}  // namespace Engine
