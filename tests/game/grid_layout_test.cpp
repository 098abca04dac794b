/*
 * Checks the board's geometry and slot lookup with fixed paddings and gaps, so that the expected
 * numbers can be worked out by hand. The paddings come off the visible area first; cells and gaps
 * then share the width that is left, and a wider screen ends up with fewer rows. Slots and
 * Vector2Int hold column then row, while GetCellPosition takes row then column.
 */
#include "support/board_fixture.h"

#include "engine/physics/collider.h"

namespace Testing {
namespace {

Content::GameplayLayout ExampleLayout() {
  Content::GameplayLayout l;
  l.PaddingTop = l.PaddingBottom = l.PaddingSide = 0.05f;
  l.GapX = l.GapY = 0.02f;
  return l;
}

class ExampleBoard : public BoardFixture {
 protected:
  ExampleBoard() : BoardFixture(ExampleLayout()) {}
};

TEST_F(ExampleBoard, LaysOutFromCameraAndScreen) {
  // A view 10 units high and 5.625 wide loses 5% at each edge, which leaves 9 by 5.0625. Four gaps
  // of 0.02 take 0.08 of that width, so a cell is 0.92 / 5 * 5.0625 = 0.9315.
  EXPECT_NEAR(grid->SizeInUnits().x, 5.0625f, 1e-4);
  EXPECT_NEAR(grid->SizeInUnits().y, 9.0f, 1e-4);
  EXPECT_NEAR(grid->CellSize().x, 0.9315f, 1e-4);
  EXPECT_EQ(grid->Size(), (Vector2Int{5, 10}));
  const float columns[] = {-2.0655f, -1.0328f, 0, 1.0328f, 2.0655f};
  for (int c = 0; c < 5; ++c) EXPECT_NEAR(grid->GetCellPosition(0, c).x, columns[c], 1e-3) << c;
  EXPECT_NEAR(grid->GetCellPosition(0, 0).y, -0.567f, 1e-3);
  EXPECT_NEAR(grid->GetCellPosition(0, 0).y - grid->GetCellPosition(1, 0).y, 1.03275f, 1e-4);
  EXPECT_NEAR(grid->DeadZone->transform().LocalPosition().y, -4.95f, 1e-4);
  EXPECT_NEAR(grid->TopCover->transform().Position().y - grid->Mask->transform().Position().y, 9.5f, 1e-4);
}

TEST_F(ExampleBoard, ColumnOfAPointAtAndBeyondBothEdges) {
  // Columns start 1.03275 apart, counted from the left edge at -2.53125. The first cell ends at
  // -1.59975 and the second starts at -1.4985, so -1.5 still belongs to column 0.
  const std::pair<float, int> cases[] = {{-2.6f, -1},    {2.6f, -1},
                                         {-2.53125f, 0}, {0, 2},
                                         {2.53125f, 4},  {-1.5f, 0} /* the gap after a column is that column */,
                                         {-1.49f, 1}};
  for (auto [x, column] : cases) EXPECT_EQ(grid->GetColumnByPosition({x, 0, 0}), column) << "x = " << x;
}

TEST_F(ExampleBoard, EmptyIndexOfAColumn) {
  Place({{1, 0, 2}, {1, 1, 4}});
  EXPECT_EQ(grid->GetEmptyIndex(1), (Vector2Int{1, 2}));
  EXPECT_EQ(grid->GetEmptyIndex(-1), (Vector2Int{-1, -1}));
  EXPECT_EQ(grid->GetEmptyIndex(5), (Vector2Int{-1, -1}));
  std::vector<Slot> full;
  for (int r = 0; r < 10; ++r) full.push_back({3, r, 2 << (r % 2)});
  Place(full);
  EXPECT_EQ(grid->GetEmptyIndex(3), (Vector2Int{-1, -1}));
}

TEST_F(ExampleBoard, CellsAreListedRowByRow) {
  EXPECT_TRUE(grid->Cells().empty());
  Place({{1, 0, 2}, {0, 1, 4}, {3, 0, 8}});
  EXPECT_EQ(Board(), (std::vector<Slot>{{1, 0, 2}, {3, 0, 8}, {0, 1, 4}}));
}

TEST(BoardShape, AWiderScreenGivesLargerCellsAndFewerRows) {
  struct Wide : BoardFixture {
    Wide() : BoardFixture(ExampleLayout(), {1440, 1920}) {}
    // The fixture is a test class, so it needs a body before it can be created by hand inside
    // another test.
    void TestBody() override {}
  } wide;
  EXPECT_GT(wide.grid->CellSize().x, 0.9315f);
  EXPECT_LT(wide.grid->Size().y, 10);
}

TEST(NumberValue, DoublingThreeTimesFromTwoGivesSixteen) {
  Engine::World world;
  auto* n = world.CreateObject("N")->AddComponent<Gameplay::Number>();
  n->SetValue(2);
  for (int i = 0; i < 3; ++i) n->NextNumber();
  EXPECT_EQ(n->Value(), 16);
}

TEST_F(ExampleBoard, StaticCellsCarryNoColliderAndFillTheBoard) {
  int statics = 0;
  for (Engine::GameObject* o : grid->StaticCellsRoot->Children()) {
    ++statics;
    EXPECT_EQ(o->GetComponent<Engine::BoxCollider2D>(), nullptr);
  }
  EXPECT_EQ(statics, 50);
}

}  // namespace
}  // namespace Testing
