// How long the pieces of a turn take and where they move: the shot's
// flight, slides, fly-ins, push-ups, and the combo over one shot's chain.
#include "engine/tween/node_tweens.h"
#include "game/gameplay/grid_animation.h"
#include "tests/game/support/turn_fixture.h"

namespace Testing {
namespace {

using Gameplay::Cell;
using Gameplay::Number;

// Measures turns in frames: tests lay out numbers, shoot, then step the world and compare cell
// states, positions and events with the frame counts expected. Numbers move relative to the grid's
// root, while pushes move the root itself, so slides are checked by local position and pushes by
// RootY. Layouts are chosen so that only the motion under test can happen, or so that each merge
// sets up the next.
class Motion : public Turn {
 protected:
  // Null for an empty slot, and also for a cell that is not a Number.
  Number* NumberAt(Vector2Int slot) const { return dynamic_cast<Number*>(grid->GetCellAt(slot)); }
  // Frames until `reached` holds, or -1 after two seconds.
  template <class F>
  int FramesUntil(F reached) {
    // The condition is tested after each frame, so the smallest result is 1, even if it held
    // beforehand.
    for (int i = 1; i <= 120; ++i) {
      world.Frame(kFrame);
      if (reached()) return i;
    }
    return -1;
  }
  float RootY() const { return grid->Root->transform().LocalPosition().y; }
};

TEST_F(Motion, TheShotStartsBelowTheBoardAndLandsInItsSlotAfterAFifthOfASecond) {
  Place({{1, 0, 4}});
  ShootInto(1, 8);
  Number* shot = NumberAt({1, 1});
  ASSERT_NE(shot, nullptr) << "the slot is taken while the number flies";
  Engine::Vector2 slot = grid->GetCellPosition(1, 1);
  Engine::Vector3 start = shot->transform().Position();
  EXPECT_FLOAT_EQ(start.x, slot.x);
  EXPECT_FLOAT_EQ(start.y, -grid->Mask->transform().LocalScale().y) << "at the height -H, under the visible board";
  EXPECT_EQ(shot->CellState(), Cell::State::SHOOT);

  int landed = 0;
  grid->OnNumberShootEnd.Add([&] { landed = static_cast<int>(world.Time().FrameCount()); });
  int startFrame = static_cast<int>(world.Time().FrameCount());
  Frames(11);
  EXPECT_EQ(shot->CellState(), Cell::State::SHOOT) << "still flying after 11 frames";
  Frames(1);
  EXPECT_EQ(landed - startFrame, 12) << "0.2 s at 60 frames a second";
  EXPECT_EQ(shot->CellState(), Cell::State::NORMAL);
  // Compared exactly, with no tolerance: the number must end on its slot, not merely near it.
  EXPECT_EQ(shot->transform().LocalPosition(), (Engine::Vector3{slot.x, slot.y, 0}));
}

TEST_F(Motion, ACloseUpSlideTakesNineFrames) {
  // The 16 under the 2 closes up once the shot has taken the 2.
  Place({{0, 0, 2}, {0, 1, 16}});
  // The shot lands at (1, 0) beside the equal 2 and merges there, which empties (0, 0) for the 16
  // to slide into.
  ShootInto(1, 2);
  ASSERT_EQ(FramesUntil([&] { return !merges.empty(); }), 12);
  Number* sixteen = NumberAt({0, 1});
  int started = FramesUntil([&] { return sixteen->CellState() == Cell::State::MOVING; });
  ASSERT_GT(started, 0);
  // Counting begins after the frame in which the slide was first seen. Nine frames are 0.15 s at
  // 60 a second.
  EXPECT_EQ(FramesUntil([&] { return sixteen->CellState() == Cell::State::NORMAL; }), 9);
  EXPECT_EQ(sixteen->Index(), (Vector2Int{0, 0}));
  Engine::Vector2 slot = grid->GetCellPosition(0, 0);
  EXPECT_EQ(sixteen->transform().LocalPosition(), (Engine::Vector3{slot.x, slot.y, 0}));
}

TEST_F(Motion, JoinedNumbersFlyInForNineFramesAndTheTargetGrowsOneFrameLater) {
  Place({{0, 0, 4}, {2, 0, 4}});
  int grewAt = 0;
  grid->OnNextNumber.Add([&](Number*) { grewAt = static_cast<int>(world.Time().FrameCount()); });
  // The shot lands between the two 4s and joins both at once, so its value doubles twice: 4, 8,
  // 16.
  ShootInto(1, 4);
  ASSERT_EQ(FramesUntil([&] { return !merges.empty(); }), 12);
  Number* target = NumberAt({1, 0});
  EXPECT_EQ(target->CellState(), Cell::State::MERGE);
  Frames(9);
  EXPECT_EQ(grid->GetCellAt({0, 0}), nullptr) << "the joined numbers are gone when their fly-in ends";
  EXPECT_EQ(target->Value(), 4) << "not grown yet";
  EXPECT_TRUE(grid->IsClaimed(target)) << "and still owed its doubling";
  Frames(1);
  EXPECT_EQ(target->Value(), 16);
  EXPECT_EQ(grewAt - static_cast<int>(merges[0].frame), 10);
}

TEST_F(Motion, ANewMoveReplacesTheOneInProgress) {
  Place({{0, 0, 2}});
  Number* n = NumberAt({0, 0});
  int first = 0, second = 0;
  n->MoveTo({1, 1, 0}, 0.15f, [&] { ++first; });
  Frames(3);
  // Only three of the first move's nine frames have passed, so it is replaced in mid-flight and
  // its callback must be dropped with it.
  n->MoveTo({-1, -2, 0}, 0.15f, [&] { ++second; });
  Frames(20);
  EXPECT_EQ(first, 0) << "the replaced move never arrives";
  EXPECT_EQ(second, 1);
  EXPECT_EQ(n->transform().LocalPosition(), (Engine::Vector3{-1, -2, 0}));
}

TEST_F(Motion, ALandingPushesTheBoardUpUnlessThatWouldPassTheStartingHeight) {
  float top = 0.5f * grid->SizeInUnits().y;
  struct Case {
    float start, force, end;
  };
  // With 0.2 of force from top - 1 the push is made in full. From top - 0.1 a push of 0.05 still
  // fits, but 0.2 would end at top + 0.1 and is dropped whole, not cut short at the top.
  const Case cases[] = {{top - 1, 0.2f, top - 0.8f}, {top - 0.1f, 0.05f, top - 0.05f}, {top - 0.1f, 0.2f, top - 0.1f}};
  int column = 0;
  for (const Case& c : cases) {
    controller->ShootPushForce = c.force;
    grid->Root->transform().SetLocalPosition({0, c.start, 0});
    // The board is not cleared between rounds, so columns 0, 1 and 2 receive 2, 4 and 8, which
    // cannot merge with their neighbours.
    ShootInto(column, 2 << column);  // nothing to join: only the landing pushes
    ++column;
    ASSERT_EQ(FramesUntil([&] { return controller->State().Current() == State::PLAYING; }), 12);
    EXPECT_FLOAT_EQ(RootY(), c.start) << "the push starts after the landing";
    Frames(9);
    EXPECT_NEAR(RootY(), c.end, 1e-5) << "start " << c.start << ", force " << c.force;
    Frames(5);
    EXPECT_NEAR(RootY(), c.end, 1e-5) << "and stays there";
  }
}

TEST_F(Motion, EachDoublingPushesTheBoardUpUnlessThatWouldPassTheStartingHeight) {
  float top = 0.5f * grid->SizeInUnits().y;
  // With the landing push off, only merges move the root. Starting at top - 0.3, the first push
  // reaches top - 0.1 and the second, which would pass the top, is dropped.
  controller->ShootPushForce = 0;
  controller->MergePushForce = 0.2f;
  struct Case {
    float start, end;
  };
  // Two doublings: 4 + 4 + 4 makes 16, which joins the 16 beside it.
  for (Case c : {Case{top - 1, top - 0.6f}, Case{top - 0.3f, top - 0.1f}, Case{top - 0.1f, top - 0.1f}}) {
    // DoReset puts the root back at the top, so the case's starting height is set after it. The
    // grid is then disabled to keep it from sinking.
    grid->DoReset();
    grid->SetEnable(false);
    Place({{0, 0, 4}, {2, 0, 4}, {1, 1, 16}});
    grid->Root->transform().SetLocalPosition({0, c.start, 0});
    ShootInto(1, 4);
    Settle();
    Frames(10);
    EXPECT_NEAR(RootY(), c.end, 1e-5) << "from " << c.start;
    EXPECT_EQ(Board(), (std::vector<Slot>{{1, 0, 32}}));
  }
}

TEST_F(Motion, AResetOrALoadStopsAPushUpInProgress) {
  // Without sinking, only a push can move the root, so the heights below can be compared exactly.
  grid->SetMoveDownSpeed(0);
  float top = 0.5f * grid->SizeInUnits().y;
  auto landAndPush = [&](int column) {
    grid->Root->transform().SetLocalPosition({0, top - 1, 0});
    ShootInto(column, 2);
    ASSERT_EQ(FramesUntil([&] { return controller->State().Current() == State::PLAYING; }), 12);
    Frames(3);  // the push is running
  };
  landAndPush(0);
  grid->DoReset();
  grid->SetEnable(false);
  // Twelve frames outlast the rest of a nine-frame push, so one that was still running would show
  // in the height.
  Frames(12);
  EXPECT_FLOAT_EQ(RootY(), top);

  landAndPush(1);
  grid->Load({{8, 2, 0}}, {0.3f, 1.7f});
  Frames(12);
  EXPECT_EQ(grid->Root->transform().LocalPosition(), (Engine::Vector3{0.3f, 1.7f, 0}));
}

TEST_F(Motion, TheComboCountsTheMergesOfOneShotAndWrapsAfterTen) {
  // A column that doubles all the way up (4 at the bottom, 1024 at the top),
  // then a 2048 beside the top, then numbers that close up into the result.
  std::vector<Slot> board;
  // Row 0 gets 4 << 8 = 1024 and row 8 gets 4. The shot 4 makes 8, then 16, and so on up to 2048:
  // nine merges in this column.
  for (int y = 0; y <= 8; ++y) board.push_back({0, y, 4 << (8 - y)});
  board.push_back({1, 0, 2048});
  board.push_back({1, 1, 4096});
  board.push_back({2, 0, 8192});
  Place(board);
  auto* animation = world.FindObjectOfType<Gameplay::GridAnimation>();
  std::vector<int> combo;
  // The count already includes the merge being reported when this listener runs, so the first
  // value read is 1.
  grid->OnNumberMerged.Add(
      [&](const std::vector<Vector2Int>&, Vector2Int) { combo.push_back(animation->ComboCount()); });
  ShootInto(0, 4);
  Settle();
  // The tenth merge joins the 2048 in column 1. The eleventh, 4096 with 4096, wraps the count to
  // 0, and the twelfth, 8192 with 8192, makes it 1 again.
  EXPECT_EQ(combo, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}));
  EXPECT_EQ(Board(), (std::vector<Slot>{{1, 0, 16384}}));

  ShootInto(4, 2);  // a landing starts the count again, even one that merges nothing
  Settle();
  EXPECT_EQ(animation->ComboCount(), 0);
}

}  // namespace
}  // namespace Testing
