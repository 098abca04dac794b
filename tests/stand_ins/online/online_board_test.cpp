// A board as the server sends it, and the rows a screen of ten shows of it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "stand_ins/online/online_board.h"

namespace {

// A board of `players` places, scores falling, with the player at `you` (0: not on it).
std::string Board(int players, int you) {
  nlohmann::json top = nlohmann::json::array(), around = nlohmann::json::array();
  auto row = [](int rank) {
    return nlohmann::json{{"rank", rank}, {"name", "P" + std::to_string(rank)}, {"score", 1000 - rank}, {"run", rank}};
  };
  // The top list stops at 100 places, as a page of the board does, so a player at 250 is found
  // only through "you" and "neighbours".
  for (int rank = 1; rank <= std::min(players, 100); ++rank) top.push_back(row(rank));
  // Up to five places on either side, cut to the ends of the board: you = 250 gives 245 to 255 of
  // 400 players, but 245 to 250 of 250. With you = 0 the condition fails at once and the list
  // stays empty.
  for (int rank = std::max(1, you - 5); you > 0 && rank <= std::min(players, you + 5); ++rank)
    around.push_back(row(rank));
  nlohmann::json board = {{"board", "all-time"}, {"players", players}, {"top", top}};
  // A player who is not on the board is sent as a JSON null, not left out.
  board["you"] = you > 0 ? nlohmann::json{{"rank", you}, {"score", 1000 - you}, {"run", you}} : nlohmann::json();
  board["neighbours"] = around;
  return board.dump();
}

std::string Ranks(const std::vector<Sdk::OnlineBoardRow>& rows) {
  std::string text;
  for (const Sdk::OnlineBoardRow& row : rows)
    text += (text.empty() ? "" : " ") + std::to_string(row.Rank) + (row.IsPlayer ? "*" : "");
  return text;
}

TEST(OnlineBoard, TheScreenShowsTheTopOrTheTopAndThePlayersPlace) {
  struct Case {
    int players, you;
    const char* ranks;  // 0 is the gap, * the player
  };
  // When the player lies beyond the tenth row, six top rows, a gap and the places 10, 11 and 12
  // make ten. The last of 250 has nobody below, so the spare row goes to the top: seven, the gap,
  // 249 and 250.
  const Case cases[] = {
      {0, 0, ""},
      {3, 0, "1 2 3"},
      {3, 2, "1 2* 3"},
      {40, 10, "1 2 3 4 5 6 7 8 9 10*"},
      {40, 11, "1 2 3 4 5 6 0 10 11* 12"},
      {400, 250, "1 2 3 4 5 6 0 249 250* 251"},
      {250, 250, "1 2 3 4 5 6 7 0 249 250*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.players) + " players, you " + std::to_string(c.you));
    const Engine::Result<Sdk::OnlineBoard> read = Sdk::ParseOnlineBoard(Board(c.players, c.you));
    ASSERT_TRUE(read.Ok()) << read.Error();
    const Sdk::OnlineBoard& board = read.Value();
    EXPECT_EQ(board.Status, Sdk::OnlineBoard::State::Ready);
    EXPECT_EQ(board.Players, c.players);
    EXPECT_EQ(board.You.has_value(), c.you > 0);
    EXPECT_EQ(Ranks(Sdk::VisibleRows(board, 10)), c.ranks);
  }
}

TEST(OnlineBoard, AnAnswerThatIsNoBoardIsRefusedInASentence) {
  for (const char* wrong : {"", "[]", "{", R"({"top": 3})", R"({"top": [{"rank": "1", "score": 5}]})",
                            R"({"top": [{"rank": 0, "score": 5}]})", R"({"you": {"rank": 1}})"}) {
    SCOPED_TRACE(wrong);
    const Engine::Result<Sdk::OnlineBoard> read = Sdk::ParseOnlineBoard(wrong);
    ASSERT_FALSE(read.Ok());
    // back() needs a text that is not empty, so a refusal must bring a message.
    EXPECT_EQ(read.Error().back(), '.');
  }
}

}  // namespace
