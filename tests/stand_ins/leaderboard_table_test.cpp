// The leaderboard screen's rows: the ten best, ranks with ties, dates, the player's
// best marked.
#include <gtest/gtest.h>

#include "stand_ins/games/leaderboard_table.h"

namespace {

// One text fills both leading fields, so an entry's player is told apart the same way by either of
// them.
Sdk::ScoreEntry entry(const char* player, int64_t value, int64_t time) { return {player, player, value, time, 0}; }

TEST(LeaderboardTable, TheTenBestInOrderWithSharedRanksAndThePlayersBestMarked) {
  std::vector<Sdk::ScoreEntry> entries;
  // Two rounds over seven values give each score from 0 to 600 twice. With the two entries added
  // below there are three of 600, two of 500, two of 400 and three of 300, which makes exactly ten
  // rows.
  for (int i = 0; i < 14; ++i) entries.push_back(entry("ann", 100 * (i % 7), 1000 + i));
  entries.push_back(entry("me", 600, 500));  // ties the best two, reached earliest
  entries.push_back(entry("me", 300, 1));

  const Sdk::LeaderboardTable table = Sdk::BuildLeaderboardTable("board", entries, "me");
  ASSERT_EQ(table.Rows.size(), 10u);
  std::vector<int> ranks, scores;
  std::vector<bool> marked;
  for (const auto& row : table.Rows) {
    ranks.push_back(row.Rank);
    scores.push_back(static_cast<int>(row.Score));
    marked.push_back(row.IsPlayerBest);
  }
  EXPECT_EQ(scores, (std::vector<int>{600, 600, 600, 500, 500, 400, 400, 300, 300, 300}));
  // Equal scores share a rank and the next score skips the places they took: three at rank 1 are
  // followed by rank 4, then 6, then 8.
  EXPECT_EQ(ranks, (std::vector<int>{1, 1, 1, 4, 4, 6, 6, 8, 8, 8}));
  EXPECT_EQ(table.Rows[0].PlayerName, "me");
  EXPECT_EQ(marked, (std::vector<bool>{true, false, false, false, false, false, false, false, false, false}))
      << "only the player's best, once";
  // Reached at time 1, long before the others' 300s, yet not marked, because the player's best is
  // the 600 in the first row.
  EXPECT_EQ(table.Rows[7].PlayerName, "me") << "the earlier of equal scores first";
}

TEST(LeaderboardTable, FewerThanTenAndNoneOfThePlayers) {
  const auto table = Sdk::BuildLeaderboardTable("board", {entry("ann", 5, 0), entry("bob", 9, 0)}, "me");
  ASSERT_EQ(table.Rows.size(), 2u);
  EXPECT_EQ(table.Rows[0].PlayerName, "bob");
  EXPECT_FALSE(table.Rows[0].IsPlayerBest || table.Rows[1].IsPlayerBest);
  EXPECT_TRUE(Sdk::BuildLeaderboardTable("board", {}, "me").Rows.empty());
}

TEST(LeaderboardTable, DatesAreDaysInUtc) {
  EXPECT_EQ(Sdk::FormatDate(0), "1970-01-01");
  // One second before midnight, so the day must be cut and not rounded; the next second is already
  // May.
  EXPECT_EQ(Sdk::FormatDate(1714521599), "2024-04-30");
  EXPECT_EQ(Sdk::FormatDate(1714521600), "2024-05-01");
  // A leap day in a century year, which exists because 2000 divides by 400.
  EXPECT_EQ(Sdk::FormatDate(951782400), "2000-02-29");
}

}  // namespace
