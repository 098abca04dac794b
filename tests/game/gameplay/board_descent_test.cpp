/*
 * Lowers, resets, loads and partly clears the board, and checks when a number on the dead line
 * ends the run. Descent starts a run in its constructor; the tests then drive the grid directly,
 * step frames, and read back slots, root positions and counted callbacks. Rows are numbered from
 * the top, so row 0 hangs at the root and a higher row lies lower. Two of the dead-zone tests stop
 * the descent and place the root by hand, so that only the game state or the cell state decides.
 */
#include "tests/game/support/board_fixture.h"

#include "engine/core/log.h"
#include "game/gameplay/dead_zone.h"

namespace Testing {
namespace {

using State = Gameplay::GameState::State;

class Descent : public BoardFixture {
 protected:
  Descent() { StartRun(); }
  float RootY() const { return grid->Root->transform().LocalPosition().y; }
};

TEST_F(Descent, RootSinksAtTheSpeedOfGameTimeOnlyWhileEnabled) {
  grid->SetMoveDownSpeed(0.6f);
  float start = RootY();
  // Sixty frames are one second of game time, so a speed of 0.6 lowers the root by 0.6.
  Frames(60);
  EXPECT_NEAR(start - RootY(), 0.6f, 1e-3);
  grid->SetEnable(false);
  float stopped = RootY();
  Frames(30);
  EXPECT_EQ(RootY(), stopped);
  grid->SetEnable(true);
  world.Time().SetTimeScale(0);
  Frames(30);
  EXPECT_NEAR(RootY(), stopped, 0.6f / 60 + 1e-4) << "only the frame before the scale took effect moves";
}

TEST_F(Descent, ResetEmptiesTheBoardAndPutsTheRootOnTheTopEdge) {
  Place({{0, 0, 2}, {3, 1, 8}});
  // Disabled and moved away first, so that the reset has both to put right.
  grid->SetEnable(false);
  grid->Root->transform().SetLocalPosition({0, -2, 0});
  grid->DoReset();
  EXPECT_TRUE(grid->Cells().empty());
  EXPECT_TRUE(grid->IsEnabled());
  float top = grid->Mask->transform().Position().y + 0.5f * grid->SizeInUnits().y;
  EXPECT_NEAR(grid->Root->transform().Position().y, top, 1e-5);
}

TEST_F(Descent, LoadRestoresNumbersAtRestAndTheRoot) {
  grid->DoReset();
  // A record here is value, column, row, but a Slot is column, row, value: {8, 2, 0} comes back as
  // {2, 0, 8}.
  grid->Load({{8, 2, 0}, {64, 2, 1}}, {0.3f, 1.7f});
  EXPECT_EQ(grid->Root->transform().LocalPosition(), (Engine::Vector3{0.3f, 1.7f, 0}));
  EXPECT_EQ(Board(), (std::vector<Slot>{{2, 0, 8}, {2, 1, 64}}));
  EXPECT_TRUE(AllAtRest());
}

TEST_F(Descent, LoadSkipsRecordsOutsideTheBoardOrForAFilledSlot) {
  grid->DoReset();
  Engine::Log::Clear();
  int rows = grid->Size().y;
  // The 4 wants the slot the 2 already took; columns 5 and -1 and row `rows`, one past the last,
  // are off the board. Those four are dropped and the rest still load.
  grid->Load({{2, 0, 0}, {4, 0, 0}, {8, 5, 0}, {16, -1, 0}, {32, 0, rows}, {64, 1, 1}}, {0, 0});
  EXPECT_EQ(Board(), (std::vector<Slot>{{0, 0, 2}, {1, 1, 64}}));
  EXPECT_TRUE(Engine::Log::Contains(Engine::LogLevel::Warning, "had 4 numbers"));
}

TEST_F(Descent, OneMoreChanceClearsTheFourLowestOccupiedRows) {
  std::vector<Slot> slots;
  const int depths[] = {7, 3, 5, 0, 6};
  // Twos and fours alternate like a chessboard, so no two neighbours are equal.
  for (int c = 0; c < 5; ++c)
    for (int r = 0; r < depths[c]; ++r) slots.push_back({c, r, (r + c) % 2 ? 4 : 2});
  Place(slots);
  int destroyed = 0;
  grid->OnCellDestroyed.Add([&](Gameplay::Cell*) { ++destroyed; });
  bool called = false;
  grid->DoOMC([&] { called = true; });
  EXPECT_TRUE(called);
  // The deepest column fills rows 0 to 6, so rows 3 to 6 go in all columns. Depth 7 loses 4
  // numbers, depth 5 loses 2, depth 6 loses 3, and depths 3 and 0 lose none: 9 in all.
  EXPECT_EQ(destroyed, 4 + 0 + 2 + 0 + 3);
  for (int c = 0; c < 5; ++c) EXPECT_EQ(grid->GetEmptyIndex(c).y, c == 3 ? 0 : 3) << c;
}

TEST_F(Descent, OneMoreChanceOnAShallowBoardClearsEverythingBottomRowFirst) {
  Place({{0, 0, 2}, {0, 1, 4}, {0, 2, 8}, {1, 0, 16}});
  std::vector<int> rows;
  grid->OnCellDestroyed.Add([&](Gameplay::Cell* c) { rows.push_back(c->Index().y); });
  grid->DoOMC({});
  EXPECT_TRUE(grid->Cells().empty());
  EXPECT_EQ(rows, (std::vector<int>{2, 1, 0, 0}));
  bool called = false;
  grid->DoOMC([&] { called = true; });  // empty board: still calls back
  EXPECT_TRUE(called);
}

TEST_F(Descent, DeadZoneReportsARestingNumberOnlyWhilePlaying) {
  int deaths = 0;
  controller->DeadZone->OnDead.Add([&](Gameplay::Cell*) { ++deaths; });
  grid->SetEnable(false);
  Place({{2, 0, 8}});
  // Sink the root until row 0 overlaps the dead line.
  float deadY = grid->DeadZone->transform().Position().y;
  float rowY = grid->NumberCellsRoot->transform().TransformPoint({0, grid->GetCellPosition(0, 2).y, 0}).y;
  Engine::Vector3 root = grid->Root->transform().Position();
  // Moves the root by the gap between row 0 and the dead line; the numbers hang from the root and
  // come along.
  grid->Root->transform().SetPosition({root.x, root.y + (deadY - rowY), root.z});

  controller->State().ReplaceState(State::BLOCKED);
  Frames(10);
  EXPECT_EQ(deaths, 0);
  controller->Pause();
  Frames(10);
  EXPECT_EQ(deaths, 0);
  controller->Resume();
  controller->State().ReplaceState(State::PLAYING);
  Frames(3);
  EXPECT_GT(deaths, 0) << "the contact that persists is reported once the game waits for a shot";
}

TEST_F(Descent, OnlyANumberAtRestInTheDeadZoneEndsTheRun) {
  using CellState = Gameplay::Cell::State;
  int deaths = 0;
  controller->DeadZone->OnDead.Add([&](Gameplay::Cell*) { ++deaths; });
  grid->SetEnable(false);
  Place({{2, 0, 8}});
  float deadY = grid->DeadZone->transform().Position().y;
  float rowY = grid->NumberCellsRoot->transform().TransformPoint({0, grid->GetCellPosition(0, 2).y, 0}).y;
  Engine::Vector3 root = grid->Root->transform().Position();
  grid->Root->transform().SetPosition({root.x, root.y + (deadY - rowY), root.z});
  Gameplay::Cell* cell = grid->GetCellAt({2, 0});
  // The game state would allow a report, so only the cell's own state can hold it back.
  ASSERT_EQ(controller->State().Current(), State::PLAYING);
  // Flying in, sliding or pulsing as a merge target: not at rest.
  for (CellState moving : {CellState::SHOOT, CellState::MOVING, CellState::MERGE}) {
    cell->SetCellState(moving);
    Frames(5);
    EXPECT_EQ(deaths, 0) << Gameplay::ToString(moving);
  }
  // Nothing has moved, so a report now proves that the contact was there during the zeros above.
  cell->SetCellState(CellState::NORMAL);
  Frames(5);
  EXPECT_GT(deaths, 0);
}

TEST_F(Descent, AnEmptyBoardSinkingPastTheDeadLineEndsNothing) {
  int deaths = 0;
  controller->DeadZone->OnDead.Add([&](Gameplay::Cell*) { ++deaths; });
  grid->SetMoveDownSpeed(20);
  Frames(120);
  EXPECT_EQ(deaths, 0);
}

}  // namespace
}  // namespace Testing
