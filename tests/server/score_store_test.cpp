// The boards' arithmetic on a store of its own: places, ties, the window of
// neighbours, one best per player. (The server tests run the same store over
// HTTP, on both databases.)
#include "server/score_store.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

using Server::ScoreStore;

Server::VerifiedRun RunOf(int64_t player, int64_t score, const std::string& fingerprint) {
  return {player, fingerprint, score, 100, "1", "", 0, "replay"};
}

TEST(ScoreStore, PlacesTiesAndTheWindowOfNeighbours) {
  TestSupport::TempDir dir;
  ScoreStore store((dir / "s.sqlite").string(), 1);
  std::vector<int64_t> players;
  for (int i = 0; i < 20; ++i) {
    const std::string name = "player" + std::to_string(i);
    players.push_back(store.AddPlayer(name, name, "hash" + std::to_string(i), 0)->id);
  }
  // Scores 190, 180 ... 0 by player 0 to 19; player 19 ties player 18 later.
  for (int i = 0; i < 20; ++i) {
    const int64_t score = i == 19 ? 10 : 10 * (19 - i);
    ASSERT_TRUE(store.AddRun(RunOf(players[i], score, "run" + std::to_string(i))));
  }
  const Server::Board top = store.ReadBoard(Server::kAllTimeBoard, std::nullopt, 5, 3);
  EXPECT_EQ(top.players, 20);
  ASSERT_EQ(top.top.size(), 5u);
  EXPECT_EQ(top.top[0].name, "player0");
  EXPECT_EQ(top.top[4].rank, 5);

  const Server::Board middle = store.ReadBoard(Server::kAllTimeBoard, players[9], 5, 3);
  ASSERT_TRUE(middle.you);
  EXPECT_EQ(middle.you->rank, 10);
  ASSERT_EQ(middle.neighbours.size(), 7u);
  EXPECT_EQ(middle.neighbours.front().rank, 7);
  EXPECT_EQ(middle.neighbours.front().name, "player6");
  EXPECT_EQ(middle.neighbours.back().rank, 13);

  // The later of two equal scores ranks after the earlier one; the last has fewer below it.
  const Server::Board last = store.ReadBoard(Server::kAllTimeBoard, players[19], 5, 3);
  EXPECT_EQ(last.you->rank, 20);
  EXPECT_EQ(store.ReadBoard(Server::kAllTimeBoard, players[18], 5, 3).you->rank, 19);
  ASSERT_EQ(last.neighbours.size(), 4u);
  EXPECT_EQ(last.neighbours.back().name, "player19");

  // A lower run does not replace a best; a higher one does, and says so.
  const auto lower = store.AddRun(RunOf(players[0], 5, "lower"));
  ASSERT_TRUE(lower);
  EXPECT_FALSE(lower->second[0].improved);
  EXPECT_EQ(lower->second[0].best, 190);
  const auto higher = store.AddRun(RunOf(players[19], 500, "higher"));
  EXPECT_TRUE(higher->second[0].improved);
  EXPECT_EQ(higher->second[0].rank, 1);
  EXPECT_EQ(store.ReadBoard(Server::kAllTimeBoard, std::nullopt, 100, 5).players, 20);
  EXPECT_FALSE(store.AddRun(RunOf(players[3], 999, "higher"))) << "a fingerprint counts once";
  EXPECT_EQ(store.Summary(players[0])->runs, 2);
}

}  // namespace
