// The boards' order: highest first, the earlier of equal scores first, and scores
// equal in both in the order they came, however many there are.
#include "stand_ins/games/best_first.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Row {
  int64_t Value;
  int64_t Timestamp;
  std::string Name;
};

TEST(BestFirst, HighestThenEarliestThenAsGiven) {
  std::vector<Row> rows = {{10, 5, "a"}, {30, 9, "b"}, {10, 2, "c"}, {30, 9, "d"}, {-1, 0, "e"}, {10, 5, "f"}};
  Sdk::SortBestFirst(rows);
  std::string names;
  for (const Row& r : rows) names += r.Name;
  EXPECT_EQ(names, "bdcafe");
}

// Many rows on few keys, past the size where a sort of a few items is stable by luck.
TEST(BestFirst, EqualRowsKeepTheirOrderInALongBoard) {
  std::vector<Sdk::ScoreKey> keys;
  uint32_t state = 7;
  for (int i = 0; i < 1000; ++i) {
    state = state * 1103515245u + 12345u;
    keys.push_back({static_cast<int64_t>(state >> 28), static_cast<int64_t>((state >> 20) % 3)});
  }
  const std::vector<size_t> order = Sdk::BestFirstOrder(keys);
  ASSERT_EQ(order.size(), keys.size());
  for (size_t i = 1; i < order.size(); ++i) {
    const Sdk::ScoreKey& a = keys[order[i - 1]];
    const Sdk::ScoreKey& b = keys[order[i]];
    SCOPED_TRACE(i);
    ASSERT_GE(a.Value, b.Value);
    if (a.Value == b.Value) {
      ASSERT_LE(a.Timestamp, b.Timestamp);
    }
    if (a.Value == b.Value && a.Timestamp == b.Timestamp) {
      ASSERT_LT(order[i - 1], order[i]);
    }
  }
}

}  // namespace
