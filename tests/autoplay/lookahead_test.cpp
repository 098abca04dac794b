// The bot's look-ahead against the game itself: on the same board, the same
// shot leaves the same numbers in the same slots and scores the same points,
// chains, overlapping merges and holes that close up included.
#include <random>

#include "app/autoplay/board_copy.h"
#include "app/autoplay/shot_lookahead.h"
#include "game/gameplay/dead_zone.h"
#include "game/support/turn_fixture.h"

namespace Testing {
namespace {

std::vector<Slot> SlotsOf(const App::BoardCopy& b) {
  std::vector<Slot> out;
  for (int r = 0; r < b.Rows; ++r)
    for (int k = 0; k < b.Columns; ++k)
      if (b.At(k, r) != 0) out.push_back({k, r, b.At(k, r)});
  return out;
}

class LookAhead : public Turn {
 protected:
  // A full column reaches the dead line: these runs must not end.
  LookAhead() { controller->DeadZone->gameObject()->SetActive(false); }

  // Plays the shot in the game and checks the look-ahead foretold it.
  // Returns the number of merges the game made.
  int Compare(const std::vector<Slot>& board, int column, int value) {
    grid->DoReset();
    grid->SetEnable(false);  // the reset sets the board sinking again
    Place(board);
    Frames(1);
    App::BoardCopy copy = App::CopyBoard(*grid);
    EXPECT_EQ(SlotsOf(copy), Board()) << "the copy is the board";
    App::ShotOutcome predicted = App::LookAhead(copy, column, value);
    int scoreBefore = controller->Score->Current();
    size_t mergesBefore = merges.size();
    ShootInto(column, value);
    EXPECT_EQ(predicted.Accepted, controller->State().Current() == State::BLOCKED);
    Settle();
    EXPECT_EQ(SlotsOf(predicted.Board), Board());
    EXPECT_EQ(predicted.Points, controller->Score->Current() - scoreBefore);
    EXPECT_EQ(predicted.Merges, static_cast<int>(merges.size() - mergesBefore));
    return static_cast<int>(merges.size() - mergesBefore);
  }
};

struct Case {
  const char* name;
  std::vector<Slot> board;
  int column, value;
};

TEST_F(LookAhead, ForetellsTheseTurns) {
  const Case cases[] = {
      {"NoNeighbour", {{0, 0, 2}}, 1, 4},
      {"FullColumnIsRefused", {}, 2, 2},  // filled below
      {"LShapeOfThreeMakesEightTimes", {{0, 0, 2}, {1, 0, 2}, {2, 0, 4}, {0, 1, 2}, {2, 1, 8}}, 1, 2},
      {"ChainUpTheColumn", {{0, 0, 8}, {0, 1, 4}, {0, 2, 2}}, 0, 2},
      {"DiagonalsDoNotJoin", {{0, 0, 4}, {1, 1, 4}, {1, 0, 2}}, 0, 2},
      {"SideBySideArrivals", {{0, 0, 2}, {1, 0, 2}, {0, 1, 16}, {1, 1, 16}}, 2, 2},
      {"TopOfTheLadderDoesNotMerge", {{0, 0, 1 << 30}}, 0, 1 << 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Slot> board = c.board;
    if (std::string(c.name) == "FullColumnIsRefused") {
      for (int r = 0; r < grid->Size().y; ++r) board.push_back({2, r, r % 2 ? 4 : 8});
    }
    Compare(board, c.column, c.value);
  }
}

// Random boards and random shots: the game and the look-ahead never
// disagree. Boards with holes make many numbers close up in one frame, and
// few values make them merge while others still slide.
struct RandomBoards {
  const char* name;
  std::vector<int> values;
  int holeOneIn;  // 0: no holes
};

std::ostream& operator<<(std::ostream& os, const RandomBoards& p) { return os << p.name; }

class LookAheadRandom : public LookAhead, public ::testing::WithParamInterface<RandomBoards> {};

TEST_P(LookAheadRandom, AgreesWithTheGame) {
  const RandomBoards& p = GetParam();
  std::mt19937 rng(7);
  auto pick = [&](const std::vector<int>& from) {
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(rng)];
  };
  int withMerges = 0, chains = 0;
  for (int round = 0; round < 200 && !HasFailure(); ++round) {
    std::vector<Slot> board;
    for (int x = 0; x < grid->Size().x; ++x) {
      int depth = std::uniform_int_distribution<int>(0, grid->Size().y - 1)(rng);
      for (int y = 0; y < depth; ++y)
        if (p.holeOneIn == 0 || std::uniform_int_distribution<int>(0, p.holeOneIn - 1)(rng) != 0)
          board.push_back({x, y, pick(p.values)});
    }
    int column = std::uniform_int_distribution<int>(0, grid->Size().x - 1)(rng);
    int value = pick(p.values);
    SCOPED_TRACE(::testing::Message() << "round " << round << ": " << value << " into column " << column);
    int made = Compare(board, column, value);
    withMerges += made > 0;
    chains += made > 1;
  }
  EXPECT_GT(withMerges, 60) << "the boards should merge often";
  EXPECT_GT(chains, 20) << "and chain now and then";
}

INSTANTIATE_TEST_SUITE_P(Boards, LookAheadRandom,
                         ::testing::Values(RandomBoards{"Packed", {2, 4, 8, 16}, 0},
                                           RandomBoards{"Holes", {2, 4, 8, 16}, 4},
                                           RandomBoards{"FewValuesManyHoles", {2, 4}, 3}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace Testing
