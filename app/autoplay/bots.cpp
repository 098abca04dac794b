/*
 * Chooses a column for the next shot, either by a random draw or by trying each open column on a
 * copy of the board and comparing the outcomes.
 */
#include "app/autoplay/bots.h"

#include <tuple>

#include "app/autoplay/shot_lookahead.h"

namespace App {

int RandomBot::ChooseColumn(const BoardCopy& board, int, BotRandom& random) {
  return board.Columns > 0 ? random.Below(board.Columns) : -1;
}

int GreedyBot::ChooseColumn(const BoardCopy& board, int current, BotRandom&) {
  int best = -1;
  std::tuple<int64_t, int, int> bestKey;  // points (negated), height, count: smaller is better
  for (int column = 0; column < board.Columns; ++column) {
    if (!board.IsOpen(column)) continue;
    ShotOutcome o = LookAhead(board, column, current);
    if (!o.Accepted) continue;
    std::tuple<int64_t, int, int> key{-o.Points, o.Board.Height(), o.Board.Count()};
    // The first candidate is taken without comparing, as bestKey holds nothing real yet. The
    // strict < keeps the leftmost of equals.
    if (best < 0 || key < bestKey) {
      best = column;
      bestKey = key;
    }
  }
  return best;
}

std::unique_ptr<Bot> MakeBot(const std::string& name) {
  if (name == "greedy") return std::make_unique<GreedyBot>();
  if (name == "random") return std::make_unique<RandomBot>();
  return nullptr;
}

}  // namespace App
