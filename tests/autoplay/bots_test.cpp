// The bots' choices: the greedy bot takes the shot that scores most, then the
// lowest board, and never a full column; the random bot aims anywhere, the
// same way for the same seed.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "app/autoplay/bots.h"
#include "app/autoplay/shot_lookahead.h"

namespace {

using App::BoardCopy;

// The tests below count on this size: rows are written five characters wide, and the expected
// columns run from 0 to 4.
constexpr int kColumns = 5, kRows = 9;

// Rows top first; '.' is empty, a digit d is 2^d ('1' = 2, '6' = 64).
BoardCopy Board(const std::vector<std::string>& rows) {
  BoardCopy b(kColumns, kRows);
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t k = 0; k < rows[r].size(); ++k)
      if (rows[r][k] != '.') b.Set(static_cast<int>(k), static_cast<int>(r), 1 << (rows[r][k] - '0'));
  return b;
}

// Fours and eights take turns, so no number equals the one above or below it. Whatever the column
// held before is overwritten.
void FillColumn(BoardCopy& b, int column) {
  for (int r = 0; r < b.Rows; ++r) b.Set(column, r, r % 2 ? 4 : 8);
}

struct Choice {
  const char* name;
  std::vector<std::string> rows;
  std::vector<int> full;  // columns filled to the bottom as well
  int current;
  // -1 stands for no column at all, when each one is full.
  int expected;
};

// GoogleTest prints a failing parameter through this; without it the report would show the
// struct's bytes.
std::ostream& operator<<(std::ostream& os, const Choice& c) { return os << c.name; }

class GreedyChoice : public ::testing::TestWithParam<Choice> {};

TEST_P(GreedyChoice, TakesTheBestMergeThenTheLowestBoard) {
  const Choice& c = GetParam();
  BoardCopy board = Board(c.rows);
  // Filling comes after the rows are set, so a column listed in full is full whatever its rows
  // said.
  for (int column : c.full) FillColumn(board, column);
  App::GreedyBot bot;
  App::BotRandom random(1);
  EXPECT_EQ(bot.ChooseColumn(board, c.current, random), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, GreedyChoice,
    ::testing::Values(Choice{"EmptyBoardLeftmost", {}, {}, 2, 0}, Choice{"JoinsTheEqualNumber", {"1234."}, {}, 8, 2},
                      Choice{"MoreJoinedBeatFewer", {"1.1.."}, {}, 2, 1},
                      Choice{"AChainBeatsOneMerge", {"21..."}, {}, 2, 1},
                      Choice{"NoMergeGoesWhereTheBoardStaysLowest", {"12345", "2345.", "3456."}, {}, 128, 4},
                      // Columns 1 and 4 score alike; 1 leaves a lower board, 4 fewer numbers.
                      Choice{"ALowerBoardComesBeforeFewerNumbers", {".2211", ".1322", ".311.", ".2..."}, {}, 4, 1},
                      Choice{"NeverAFullColumnEvenForAMerge", {".1111"}, {0}, 2, 1},
                      Choice{"OnlyOneColumnOpen", {}, {0, 1, 3, 4}, 4, 2},
                      Choice{"NoColumnOpen", {}, {0, 1, 2, 3, 4}, 4, -1}),
    [](const auto& p) { return std::string(p.param.name); });

// On random boards the greedy choice is open, and no other column's shot
// scores more or leaves a lower board with as many points.
TEST(GreedyBot, NoOtherColumnIsBetterAndNoneIsFull) {
  std::mt19937 rng(11);
  App::GreedyBot bot;
  App::BotRandom random(1);
  for (int round = 0; round < 300; ++round) {
    BoardCopy b(kColumns, kRows);
    for (int k = 0; k < kColumns; ++k) {
      // The depth may be all nine rows, so full columns turn up among the open ones.
      int depth = std::uniform_int_distribution<int>(0, kRows)(rng);
      for (int r = 0; r < depth; ++r) b.Set(k, r, 2 << std::uniform_int_distribution<int>(0, 4)(rng));
    }
    // The shot goes up to 64 but the board only to 32, so some shots find nothing equal when they
    // land.
    int current = 2 << std::uniform_int_distribution<int>(0, 5)(rng);
    int chosen = bot.ChooseColumn(b, current, random);
    bool anyOpen = false;
    for (int k = 0; k < kColumns; ++k) anyOpen |= b.IsOpen(k);
    if (!anyOpen) {
      EXPECT_EQ(chosen, -1);
      continue;
    }
    // Stops here on -1, which must not be used as a column below.
    ASSERT_GE(chosen, 0);
    ASSERT_TRUE(b.IsOpen(chosen)) << "round " << round << ": column " << chosen << " is full";
    App::ShotOutcome best = App::LookAhead(b, chosen, current);
    for (int k = 0; k < kColumns; ++k) {
      if (!b.IsOpen(k)) continue;
      App::ShotOutcome o = App::LookAhead(b, k, current);
      EXPECT_LE(o.Points, best.Points) << "round " << round << ", column " << k;
      // Only a tie in points brings the height in. Two columns equal in both pass whichever was
      // chosen; that the leftmost wins on an empty board is checked by the table above.
      if (o.Points == best.Points) {
        EXPECT_GE(o.Board.Height(), best.Board.Height()) << "round " << round;
      }
    }
  }
}

TEST(RandomBot, AimsAtEveryColumnFullOrNotAndRepeatsItsSeed) {
  BoardCopy b(kColumns, kRows);
  FillColumn(b, 0);
  App::RandomBot bot;
  // Two generators with one seed are needed, since a shared one would move on with each draw and
  // the lists could not match.
  App::BotRandom first(42), again(42), other(43);
  std::set<int> seen;
  std::vector<int> a, c, d;
  for (int i = 0; i < 500; ++i) {
    a.push_back(bot.ChooseColumn(b, 2, first));
    c.push_back(bot.ChooseColumn(b, 2, again));
    d.push_back(bot.ChooseColumn(b, 2, other));
    seen.insert(a.back());
  }
  // Equality also rules out -1 and anything past the last column, and it needs column 0, which is
  // full.
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(a, c);
  EXPECT_NE(a, d);
}

TEST(Bots, AreMadeByName) {
  EXPECT_NE(App::MakeBot("greedy"), nullptr);
  EXPECT_NE(App::MakeBot("random"), nullptr);
  EXPECT_EQ(App::MakeBot("clever"), nullptr);
}

}  // namespace
