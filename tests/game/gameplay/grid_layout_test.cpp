/*
 * Checks how the board is sized and placed from the camera, the screen and the layout, and how
 * points, columns and slots map onto each other. Most tests share a fixture with a fixed example
 * layout, and their expected numbers hold only for that layout and the fixture's default screen.
 * They fill the board with slots written as column, row, value and then question the grid. Indices
 * come back as (column, row), while GetCellPosition takes the row first. Tests of other screen
 * shapes build a fixture of their own as a local object.
 */
#include <cmath>

#include "tests/game/support/board_fixture.h"

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/gameplay/shoot_panel.h"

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
  EXPECT_NEAR(grid->SizeInUnits().x, 5.0625f, 1e-4);
  EXPECT_NEAR(grid->SizeInUnits().y, 9.0f, 1e-4);
  // Five cells and four gaps of 0.02 of the width fill 5.0625: 5 * 0.9315 + 4 * 0.10125. Cell plus
  // gap is the pitch, 1.03275, by which both columns and rows step.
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
  // The board's edges at 2.53125 either side still belong to it. Column 0 runs with its gap to
  // -2.53125 + 1.03275 = -1.4985, so -1.5 is column 0 and -1.49 column 1.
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
  // Values alternate between 2 and 4, so no two neighbours in the column are equal.
  for (int r = 0; r < 10; ++r) full.push_back({3, r, 2 << (r % 2)});
  Place(full);
  EXPECT_EQ(grid->GetEmptyIndex(3), (Vector2Int{-1, -1}));
}

TEST_F(ExampleBoard, TheLastRowIsOfferedOnceTheRowsAboveAreFull) {
  std::vector<Slot> column;
  for (int r = 0; r < 9; ++r) column.push_back({2, r, 2 << (r % 2)});
  Place(column);
  EXPECT_EQ(grid->GetEmptyIndex(2), (Vector2Int{2, 9}));
  EXPECT_EQ(grid->GetEmptyPosition(2), grid->GetCellPosition(9, 2));
}

TEST_F(ExampleBoard, EmptyPositionIsTheFirstEmptySlotOrTheOrigin) {
  Place({{1, 0, 2}});
  EXPECT_EQ(grid->GetEmptyPosition(1), grid->GetCellPosition(1, 1));
  EXPECT_EQ(grid->GetEmptyPosition(0), grid->GetCellPosition(0, 0));
  // Failure is reported here as the point (0, 0), unlike GetEmptyIndex with its (-1, -1).
  for (int outside : {-1, 5}) EXPECT_EQ(grid->GetEmptyPosition(outside), (Engine::Vector2{0, 0})) << outside;
  std::vector<Slot> full;
  for (int r = 0; r < 10; ++r) full.push_back({3, r, 2 << (r % 2)});
  Place(full);
  EXPECT_EQ(grid->GetEmptyPosition(3), (Engine::Vector2{0, 0}));
}

TEST_F(ExampleBoard, RandomEmptySlotsLieInTheRowsShotsHaveReachedBeforeTheDeepest) {
  std::map<std::pair<int, int>, int> seen;
  auto draw = [&](int tryNum, int times) {
    seen.clear();
    for (int i = 0; i < times; ++i) {
      Vector2Int slot = grid->GetRandomEmptyIndex(tryNum);
      ++seen[{slot.x, slot.y}];
    }
  };
  // No shot yet: only row 0, every column, even with no retry asked for.
  draw(0, 200);
  EXPECT_EQ(seen.size(), 5u);
  for (auto& [slot, n] : seen) EXPECT_EQ(slot.second, 0);

  // Shots have reached row 3: rows 0 to 2 (the upper bound is not drawn).
  StartRun();
  // Four different values stack in column 0 without merging, so the deepest lands in row 3. That
  // depth survives DoReset, as the draws after it show.
  for (int value : {2, 4, 8, 16}) {
    ASSERT_TRUE(grid->Shoot(0, value));
    Frames(20);
  }
  grid->DoReset();
  draw(1, 600);
  EXPECT_EQ(seen.size(), 15u) << "every slot of rows 0 to 2";
  for (auto& [slot, n] : seen) EXPECT_LT(slot.second, 3);

  // Only occupied slots there: after the attempts, the origin.
  std::vector<Slot> rows;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) rows.push_back({x, y, (x + y) % 2 ? 4 : 2});
  Place(rows);
  draw(5, 50);
  // Slot (0, 0) is itself taken, so the fallback does not promise an empty slot.
  EXPECT_EQ(seen, (std::map<std::pair<int, int>, int>{{{0, 0}, 50}}));

  // One free slot is found within enough attempts.
  grid->DoReset();
  rows.erase(rows.begin() + 7);  // (2, 1)
  Place(rows);
  // Each attempt has one chance in 15 if slots are drawn evenly, so 200 attempts miss about once
  // in a million.
  draw(200, 20);
  EXPECT_EQ(seen, (std::map<std::pair<int, int>, int>{{{2, 1}, 20}}));
}

TEST_F(ExampleBoard, TheStripSitsJustUnderTheBoardWithOneCellPerColumn) {
  Gameplay::ShootPanel* strip = controller->ShootPanel.Get();
  float boardY = grid->transform().Position().y;
  // Half the board's height, then 0.65 of a cell, reach the strip's centre; a strip one cell high
  // thus begins 0.15 of a cell below the board.
  EXPECT_NEAR(strip->transform().Position().y, boardY - 0.5f * 9.0f - 0.65f * 0.9315f, 1e-4);
  std::vector<Engine::GameObject*> cells = strip->gameObject()->Children();
  ASSERT_EQ(cells.size(), 5u);
  for (int c = 0; c < 5; ++c) {
    EXPECT_NEAR(cells[static_cast<size_t>(c)]->transform().Position().x, grid->GetCellPosition(0, c).x, 1e-4) << c;
    EXPECT_NEAR(cells[static_cast<size_t>(c)]->transform().Position().y, strip->transform().Position().y, 1e-4);
  }
}

TEST_F(ExampleBoard, CellsAreListedRowByRow) {
  EXPECT_TRUE(grid->Cells().empty());
  Place({{1, 0, 2}, {0, 1, 4}, {3, 0, 8}});
  EXPECT_EQ(Board(), (std::vector<Slot>{{1, 0, 2}, {3, 0, 8}, {0, 1, 4}}));
}

TEST(BoardShape, AWiderScreenGivesLargerCellsAndFewerRows) {
  struct Wide : BoardFixture {
    Wide() : BoardFixture(ExampleLayout(), {1440, 1920}) {}
    // The empty body makes the fixture a complete class, so it can be built as a local object with
    // a screen of its own.
    void TestBody() override {}
  } wide;
  EXPECT_GT(wide.grid->CellSize().x, 0.9315f);
  EXPECT_LT(wide.grid->Size().y, 10);
}

// The ad banner lies over the bottom of the screen: 150 interface units high on
// a canvas scaled between the screen's width and height. The launch strip must
// stay above it on every phone shape (9:16 to 9:21; the window and the page keep
// the game within those), or the numbers to shoot are half hidden.
TEST(BoardShape, TheLaunchStripStaysAboveTheAdBannerOnEveryPhoneShape) {
  for (Engine::Vector2Int screen :
       {Engine::Vector2Int{1080, 1920}, {720, 1280}, {1080, 2340}, {1080, 2520}, {1242, 2688}}) {
    struct Phone : BoardFixture {
      explicit Phone(Engine::Vector2Int s) : BoardFixture({}, s) {}
      void TestBody() override {}
    } phone(screen);
    Engine::Camera* camera = phone.world.MainCamera();
    Gameplay::ShootPanel* strip = phone.controller->ShootPanel.Get();
    Engine::Vector3 centre = strip->transform().Position();
    float half = 0.5f * phone.grid->CellSize().y;
    float stripBottom = camera->WorldToScreenPoint({centre.x, centre.y - half, 0}).y;  // pixels from the bottom
    // Geometric mean of the two ratios to 1080 x 1920: for 1080 x 2340 it is about 1.104, so the
    // banner is about 166 pixels high.
    float scale = std::sqrt((screen.x / 1080.0f) * (screen.y / 1920.0f));
    EXPECT_GT(stripBottom, 150 * scale) << screen.x << "x" << screen.y;
  }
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
  // 5 columns times 10 rows; anything else hung under StaticCellsRoot would upset the count.
  EXPECT_EQ(statics, 50);
}

}  // namespace
}  // namespace Testing
