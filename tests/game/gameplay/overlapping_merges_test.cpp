// Merges that overlap in time: close-up slides arriving in one frame, a
// target waiting to grow while others arrive, shakes starting during shakes.
#include "tests/game/support/turn_fixture.h"

namespace Testing {
namespace {

struct OverlapCase {
  const char* name;
  std::vector<Slot> board;
  int column, value;
  std::vector<Slot> settled;
  int score;
};

std::ostream& operator<<(std::ostream& os, const OverlapCase& c) { return os << c.name; }

class OverlappingMerges : public Turn, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlappingMerges, EachNumberJoinsOneMergeAndTheTurnEndsOnce) {
  const OverlapCase& c = GetParam();
  Place(c.board);
  Engine::Vector3 rest = grid->transform().Position();
  int grown = 0;
  grid->OnNextNumber.Add([&](Gameplay::Number*) { ++grown; });
  ShootInto(c.column, c.value);
  Settle();
  Frames(30);  // anything still owed by the turn would happen here
  // Each merge turns k + 1 numbers of v into one of v * 2^k and books v * 2^k.
  int64_t sum = c.value, points = 0;
  size_t count = c.board.size() + 1;
  for (const Slot& s : c.board) sum += s.value;
  for (const auto& m : merges) {
    int64_t v = m.targetValue, k = static_cast<int64_t>(m.group.size());
    sum += (v << k) - (k + 1) * v;
    points += v << k;
    count -= m.group.size();
  }
  std::vector<Slot> settled = Board();
  int64_t settledSum = 0;
  for (const Slot& s : settled) settledSum += s.value;
  EXPECT_EQ(settledSum, sum) << "numbers were lost or made up";
  EXPECT_EQ(settled.size(), count);
  EXPECT_EQ(controller->Score->Current(), points);
  EXPECT_EQ(settled, c.settled);
  EXPECT_EQ(controller->Score->Current(), c.score);
  EXPECT_EQ(grown, static_cast<int>(merges.size())) << "every target grows once";
  for (const auto& m : merges) EXPECT_LE(m.frame, firstDoneFrame) << "a merge after the turn was reported over";
  EXPECT_EQ(grid->transform().Position(), rest) << "the board has left its rest position";

  ShootInto(4, 64);
  EXPECT_EQ(controller->State().Current(), State::BLOCKED) << "the next shot is accepted";
}

INSTANTIATE_TEST_SUITE_P(
    Boards, OverlappingMerges,
    ::testing::Values(
        // Two 16s close up side by side in one frame: the first to arrive takes the other.
        OverlapCase{"SideBySideArrivals",
                    {{0, 0, 2}, {1, 0, 2}, {0, 1, 16}, {1, 1, 16}},
                    2,
                    2,
                    {{0, 0, 32}, {2, 0, 8}},
                    8 + 32},
        // The 32s of columns 1 and 3 close up around a new 32: one merge takes all three.
        OverlapCase{"ThreeWayArrival",
                    {{2, 0, 128}, {1, 0, 4}, {3, 0, 4}, {1, 1, 8}, {3, 1, 8}, {1, 2, 32}, {3, 2, 32}},
                    2,
                    8,
                    {{1, 0, 4}, {2, 0, 128}, {3, 0, 4}, {1, 1, 128}},
                    32 + 128},
        // A 16 arrives beside a target whose fly-in has just ended but which has not grown yet.
        OverlapCase{"ArrivalBesideATargetYetToGrow",
                    {{1, 0, 4}, {1, 1, 16}, {2, 1, 4}, {1, 2, 2}, {2, 2, 8}, {2, 3, 2}},
                    4,
                    4,
                    {{2, 0, 32}, {4, 0, 4}, {2, 1, 4}},
                    8 + 4 + 16 + 32},
        // A grown 8 arrives beside an 8 already flying into another merge.
        OverlapCase{"ArrivalBesideANumberFlyingIn",
                    {{3, 0, 4}, {4, 0, 16}, {3, 1, 8}, {4, 1, 4}, {3, 2, 4}, {4, 2, 16}},
                    2,
                    4,
                    {{3, 0, 32}, {4, 0, 16}, {3, 1, 8}},
                    8 + 16 + 8 + 32},
        // A close-up while numbers fly into their targets leaves them flying.
        OverlapCase{
            "CloseUpWhileNumbersFlyIn",
            {{0, 0, 2}, {1, 0, 8}, {2, 0, 16}, {3, 0, 2}, {4, 0, 4}, {0, 1, 16}, {1, 1, 4}, {2, 1, 2}, {3, 1, 4},
             {4, 1, 2}, {0, 2, 2}, {1, 2, 16}, {2, 2, 4}, {3, 2, 8}, {4, 2, 4},  {0, 3, 8}, {1, 3, 2}, {2, 3, 16},
             {3, 3, 4}, {4, 3, 8}, {1, 4, 8},  {2, 4, 2}, {4, 4, 4}, {2, 5, 4},  {2, 6, 16}},
            3,
            2,
            {{0, 0, 2}, {1, 0, 64}, {2, 0, 16}, {3, 0, 64}, {4, 0, 2}, {0, 1, 16}, {4, 1, 4}, {4, 2, 8}},
            364},
        // Merges a few frames apart: each shake starts while the one before is running.
        OverlapCase{"ShakesDuringShakes",
                    {{0, 0, 4}, {1, 0, 16}, {0, 1, 2}, {1, 1, 4}, {0, 2, 8}, {1, 2, 2}, {1, 3, 4}},
                    2,
                    16,
                    {{0, 0, 16}, {1, 0, 8}, {2, 0, 32}},
                    32 + 8 + 4 + 8 + 16}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace Testing
