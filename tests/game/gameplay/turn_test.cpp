/*
 * Plays whole turns on a live board and checks which cells join, where the result ends up, what it
 * scores and which state the controller is left in. A test sets cells with Place, fires with
 * ShootInto or touch calls, runs Settle, then reads Board(), the recorded merges and the
 * controller. Between ShootInto and Settle the shot is still under way, which is when the tests on
 * blocking and pausing act. Slots are column, row, value with row 0 at the top, and a group of n
 * cells multiplies the target by 2^n.
 */
#include "tests/game/support/turn_fixture.h"

#include "engine/core/log.h"

namespace Testing {
namespace {

// The shot lands at (1, 1) and touches (1, 0) and (0, 1); (0, 0) joins through them. Three cells
// give 2 * 2^3 = 16, and since the merge empties (1, 0), the 16 moves up into it.
TEST_F(Turn, WorkedExampleJoinsThreeAndMovesUp) {
  Place({{0, 0, 2}, {1, 0, 2}, {2, 0, 4}, {0, 1, 2}, {2, 1, 8}});
  ShootInto(1, 2);
  EXPECT_EQ(controller->State().Current(), State::BLOCKED);
  Settle();
  ASSERT_EQ(merges.size(), 1u);
  EXPECT_EQ(merges[0].target, (Vector2Int{1, 1}));
  // Order matters in this comparison: the cells touching the target come first, then the one
  // reached through them. The target is not part of its group.
  EXPECT_EQ(merges[0].group, (std::vector<Vector2Int>{{1, 0}, {0, 1}, {0, 0}}));
  EXPECT_EQ(Board(), (std::vector<Slot>{{1, 0, 16}, {2, 0, 4}, {2, 1, 8}}));
  EXPECT_EQ(controller->State().Current(), State::PLAYING);
}

TEST_F(Turn, RefusedShotsCreateNothingAndKeepTheNumber) {
  std::vector<Slot> full;
  for (int r = 0; r < grid->Size().y; ++r) full.push_back({2, r, r % 2 ? 4 : 2});
  Place(full);
  size_t before = world.ObjectCount();
  EXPECT_FALSE(grid->Shoot(2, 8));
  EXPECT_FALSE(grid->Shoot(-1, 8));
  EXPECT_FALSE(grid->Shoot(grid->Size().x, 8));
  EXPECT_EQ(world.ObjectCount(), before);

  controller->SetCurrentNumber(32);
  TouchBegan({9, 0, 0});
  TouchEnded({9, 0, 0});  // beyond the board's right edge
  EXPECT_EQ(controller->State().Current(), State::PLAYING);
  EXPECT_EQ(controller->CurrentNumber(), 32);
}

TEST_F(Turn, LandingNextToNothingEqualEndsWithOneDone) {
  Place({{0, 0, 4}});
  ShootInto(0, 8);
  Settle();
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(merges.empty());
  EXPECT_EQ(Board(), (std::vector<Slot>{{0, 0, 4}, {0, 1, 8}}));
}

TEST_F(Turn, DiagonalNeighboursDoNotJoin) {
  Place({{3, 0, 8}, {4, 0, 2}});
  ShootInto(4, 8);  // lands at (4, 1): only diagonal to the other 8
  Settle();
  EXPECT_TRUE(merges.empty());
  EXPECT_EQ(Board().size(), 3u);
}

TEST_F(Turn, ThreeInAnLGiveEightTimesTheValue) {
  Place({{0, 0, 4}, {1, 0, 4}, {0, 1, 4}});
  ShootInto(1, 4);  // lands at (1, 1), touching (1, 0) and (0, 1); (0, 0) joins through them
  Settle();
  EXPECT_EQ(Board(), (std::vector<Slot>{{1, 0, 32}}));
  EXPECT_EQ(controller->Score->Current(), 32);
}

// The two 4s make 8 at (1, 1), which is only diagonal to the 8 at (0, 0). Moving up to (1, 0)
// brings the 8s side by side, and they make 16.
TEST_F(Turn, GrownNumberChainsIntoTheNextGroup) {
  Place({{0, 0, 8}, {1, 0, 4}});
  ShootInto(1, 4);
  Settle();
  EXPECT_EQ(merges.size(), 2u);
  EXPECT_EQ(Board(), (std::vector<Slot>{{1, 0, 16}}));
}

TEST_F(Turn, NumbersUnderARemovedNeighbourCloseUp) {
  Place({{0, 0, 2}, {0, 1, 16}, {0, 2, 64}});
  ShootInto(1, 2);
  Settle();
  EXPECT_EQ(Board(), (std::vector<Slot>{{0, 0, 16}, {1, 0, 4}, {0, 1, 64}}));
}

TEST_F(Turn, OverlappingMergesEachGrowByTheirOwnGroup) {
  // The shot joins (0,0) and (2,0); the close-up then slides a 16 and a 32
  // up in the same frame, and both arrivals merge while the other is flying.
  Place({{0, 0, 4}, {2, 0, 4}, {3, 0, 32}, {4, 0, 64}, {0, 1, 16}, {2, 1, 32}, {3, 1, 32}});
  ShootInto(1, 4);
  Settle();
  ASSERT_EQ(merges.size(), 3u);
  // Group sizes must not be shared between merges in flight. The 16 that slid to (0, 0) takes one
  // cell, 16 * 2 = 32; the 32 that slid to (2, 0) takes (3, 0) and (3, 1), 32 * 4 = 128.
  EXPECT_EQ(merges[1].group.size(), 1u);
  EXPECT_EQ(merges[2].group.size(), 2u);
  EXPECT_EQ(Board(), (std::vector<Slot>{{0, 0, 32}, {2, 0, 128}, {4, 0, 64}}));
  EXPECT_EQ(controller->Score->Current(), 16 + 32 + 128);
}

TEST_F(Turn, GroupsReachTheLastColumnAndTheLastRow) {
  // Column 4 (the last) holds the 2 the shot into column 3 joins.
  Place({{4, 0, 2}});
  ShootInto(3, 2);
  Settle();
  EXPECT_EQ(Board(), (std::vector<Slot>{{3, 0, 4}}));

  // Two full columns but for the last slot of column 0: the shot lands in
  // the last row beside a 2 there.
  grid->DoReset();
  grid->SetEnable(false);
  int last = grid->Size().y - 1;
  std::vector<Slot> board;
  for (int y = 0; y < last; ++y) board.push_back({0, y, y % 2 ? 16 : 32});
  for (int y = 0; y < last; ++y) board.push_back({1, y, y % 2 ? 4 : 8});
  board.push_back({1, last, 2});
  Place(board);
  merges.clear();
  ShootInto(0, 2);
  Settle();
  ASSERT_EQ(merges.size(), 1u);
  EXPECT_EQ(merges[0].group, (std::vector<Vector2Int>{{1, last}}));
}

// Values are ints, and 2^30 is the largest power of two that fits. A merge that would give 2^31 is
// refused as a whole: of three 2^29 not even two join, though 2^30 would fit. The score is clamped
// instead, so INT32_MAX - 5 plus 2^30 ends at INT32_MAX.
TEST_F(Turn, MergesStopAtTheTopOfTheLadderAndTheScoreSaturates) {
  constexpr int k29 = 1 << 29, k30 = 1 << 30;
  struct Case {
    const char* what;
    std::vector<Slot> board;
    int scoreBefore;
    std::vector<Slot> settled;
    int score;
  };
  const Case cases[] = {
      {"two of 2^29 make 2^30", {{0, 0, k29}}, 0, {{0, 0, k30}}, k30},
      {"two of 2^30 would not fit: they stay apart", {{0, 0, k30}}, 0, {{0, 0, k30}, {0, 1, k30}}, 0},
      {"three of 2^29 would not fit either", {{0, 0, k29}, {1, 0, k29}}, 0, {{0, 0, k29}, {1, 0, k29}, {0, 1, k29}}, 0},
      {"the score stops at its largest", {{0, 0, k29}}, INT32_MAX - 5, {{0, 0, k30}}, INT32_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grid->DoReset();
    grid->SetEnable(false);
    controller->Score->UpdateScore(c.scoreBefore);
    Place(c.board);
    ShootInto(0, c.board[0].value);
    Settle();
    EXPECT_EQ(Board(), c.settled);
    EXPECT_EQ(controller->Score->Current(), c.score);
    EXPECT_EQ(controller->State().Current(), State::PLAYING);
  }
}

// The touch comes during the shot and starts no drag, so the release after the turn has nothing to
// fire. A second number on the board would mean that it did.
TEST_F(Turn, NoNewDragWhileAShotResolves) {
  ShootInto(2, 2);
  TouchBegan(ColumnPoint(0));
  EXPECT_FALSE(controller->IsDragging());
  Settle();
  TouchEnded(ColumnPoint(0));
  EXPECT_EQ(Board().size(), 1u);
}

TEST_F(Turn, StripShowsTheNewNumberAtTheMiddleColumnAfterAShot) {
  TouchBegan(ColumnPoint(0));
  TouchMoved(ColumnPoint(4));
  EXPECT_EQ(controller->ShootPanel->CurrentIndex(), 4);
  TouchMoved({9, 0, 0});  // beyond the edge: stays
  EXPECT_EQ(controller->ShootPanel->CurrentIndex(), 4);
  TouchEnded(ColumnPoint(4));
  EXPECT_EQ(controller->ShootPanel->CurrentIndex(), 2);
  EXPECT_EQ(controller->ShootPanel->CurrentNumber(), controller->CurrentNumber());
}

// The shot's BLOCKED has to go while PAUSE lies on top of it. Taking off the top entry at the end
// of the turn would drop the pause and leave the board blocked.
TEST_F(Turn, TurnEndingUnderAPauseStaysResumable) {
  ShootInto(2, 2);
  controller->Pause();
  int rolls = controller->RubyChanceRolls();
  Settle();
  EXPECT_EQ(controller->State().Stack(), (std::vector<State>{State::PLAYING, State::PAUSE}));
  EXPECT_GT(controller->RubyChanceRolls(), rolls) << "the resolved shot still rolls the ruby chance";
  controller->Resume();
  EXPECT_EQ(controller->State().Current(), State::PLAYING);
  EXPECT_TRUE(grid->IsEnabled());
}

TEST_F(Turn, PauseTwiceNeedsTwoResumes) {
  controller->Pause();
  controller->Pause();
  controller->Resume();
  EXPECT_EQ(controller->State().Current(), State::PAUSE);
  EXPECT_TRUE(grid->IsEnabled());
}

TEST_F(Turn, MilestonesAreNewMultiplesOf2048InARun) {
  Engine::World& w = world;
  auto* n = w.CreateObject("N")->AddComponent<Gameplay::Number>();
  auto grow = [&](int value) {
    n->SetValue(value);
    grid->OnNextNumber.Invoke(n);
    return controller->MaxNumber();
  };
  EXPECT_EQ(grow(1024), 0);
  EXPECT_EQ(grow(2048), 2048);
  EXPECT_EQ(grow(2048), 2048);
  EXPECT_EQ(grow(4096), 4096);
  EXPECT_EQ(grow(2048), 4096);
  controller->Replay();
  EXPECT_EQ(grow(2048), 2048) << "a new run starts counting again";
}

TEST(NextNumber, DrawsOnlyTheSixValuesInTheirShares) {
  std::map<int, int> byDraw;
  // Draws run from 1 to 99, so the shares add up as 4 * 20 + 10 + 9 and 64 gets one draw less than
  // 32.
  for (int r = 1; r <= 99; ++r) ++byDraw[Gameplay::GameController::NumberForDraw(r)];
  EXPECT_EQ(byDraw, (std::map<int, int>{{2, 20}, {4, 20}, {8, 20}, {16, 20}, {32, 10}, {64, 9}}));

  ScenePlayer game;
  std::map<int, int> seen;
  const int runs = 20000;
  for (int i = 0; i < runs; ++i) {
    game.controller->Replay();
    ++seen[game.controller->CurrentNumber()];
  }
  ASSERT_EQ(seen.size(), 6u);
  // Over 20000 runs a share of 20/99 has a standard deviation of about 0.003, so a tolerance of
  // 0.015 leaves chance about five deviations of room.
  for (auto [value, shareOf99] : byDraw) EXPECT_NEAR(seen[value] / double(runs), shareOf99 / 99.0, 0.015) << value;
}

}  // namespace
}  // namespace Testing
