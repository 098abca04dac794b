// Rubies on the board: drawn after a finished turn, one at a time, in the first
// empty slot of a column; collected by a number shot through them, not by one
// sliding over them; gone with the run.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/gameplay/grid.h"
#include "game/gameplay/number.h"
#include "game/gameplay/ruby.h"
#include "tests/app/support/run_fixture.h"

namespace RunTests {
namespace {

class Rubies : public RunFixture {
 public:
  json RubySlot() { return Report()["ruby"]; }
  bool PlaceRuby(int column) { return Send({{"cmd", "set-ruby"}, {"column", column}})["ok"] == true; }
  int RubyObjects() { return static_cast<int>(World().FindObjectsOfType<Gameplay::Ruby>().size()); }
};

TEST_F(Rubies, TheChanceIsDrawnOncePerTurnThoughTheBoardMaySayDoneTwice) {
  StartRun("fill=0");
  int done = 0;
  Controller()->Grid->OnNumberDone.Add([&] { ++done; });
  // The pair merges and the grown number slides up: the turn ends with an arrival.
  Board(json::array({{{"x", 0}, {"y", 0}, {"value", 2}}}));
  const int rolls = Controller()->RubyChanceRolls();
  Shoot(0, 2);
  Seconds(0.5);
  EXPECT_GE(done, 2) << "the board's double report this turn is about";
  EXPECT_EQ(Controller()->RubyChanceRolls(), rolls + 1);
  Board(json::array());  // a board laid out by hand is no turn
  Seconds(0.3);
  EXPECT_EQ(Controller()->RubyChanceRolls(), rolls + 1);
}

TEST_F(Rubies, ARubyTakesTheFirstEmptySlotOfItsColumnAndNeverHasCompany) {
  StartRun("fill=0");
  Board(Column(4, 10));
  EXPECT_FALSE(PlaceRuby(4)) << "a full column has no room";

  StartRun("fill=0");
  Board(Column(2, 2));
  ASSERT_TRUE(PlaceRuby(2));
  EXPECT_EQ(RubySlot(), (json{{"x", 2}, {"y", 2}}));
  EXPECT_FALSE(PlaceRuby(0)) << "one ruby at a time";
  EXPECT_EQ(RubyObjects(), 1);
  // It sits where a number in that slot would, and sinks with the board.
  Gameplay::Grid* grid = Controller()->Grid.Get();
  Engine::Vector2 slot = grid->GetCellPosition(2, 2);
  Engine::Vector3 expected = grid->NumberCellsRoot->transform().TransformPoint({slot.x, slot.y, 0});
  Engine::Vector3 at = Controller()->CurrentRuby()->transform().Position();
  EXPECT_NEAR(at.x, expected.x, 1e-4);
  EXPECT_NEAR(at.y, expected.y, 1e-4);
  Seconds(1);
  EXPECT_LT(Controller()->CurrentRuby()->transform().Position().y, at.y - 0.02f);
}

TEST_F(Rubies, AShotThroughTheRubyCollectsItWithTheCoinSound) {
  StartRun("fill=0");
  ASSERT_TRUE(PlaceRuby(1));
  Played();
  Shoot(1, 8);
  EXPECT_TRUE(Has(Played(), "coin"));
  EXPECT_EQ(Profile().Ruby(), 1);
  EXPECT_EQ(RubySlot(), nullptr);
  EXPECT_EQ(RubyObjects(), 0);
}

TEST_F(Rubies, ANumberSlidingOverTheRubyOrRestingOnItDoesNotCollectIt) {
  StartRun("fill=0");
  // A gap above the 4: the next turn's close-up slides it up to row 0, where the ruby is.
  Board(json::array({{{"x", 2}, {"y", 3}, {"value", 4}}}));
  ASSERT_TRUE(PlaceRuby(2));
  ASSERT_EQ(RubySlot(), (json{{"x", 2}, {"y", 0}}));
  Shoot(0, 8);
  Seconds(0.5);
  const json report = Report();
  json cell = report["board"]["cells"][1];
  cell.erase("sx");  // where it is drawn: not what this checks
  cell.erase("sy");
  EXPECT_EQ(cell, (json{{"x", 2}, {"y", 0}, {"value", 4}, {"state", "NORMAL"}}));
  EXPECT_EQ(Profile().Ruby(), 0);
  EXPECT_EQ(RubyObjects(), 1);
}

TEST_F(Rubies, TheRubyGoesWithTheRun) {
  StartRun("fill=0");
  ASSERT_TRUE(PlaceRuby(3));
  ASSERT_TRUE(Click("PauseBtn"));
  Seconds(0.3);
  ASSERT_TRUE(Click("ReplayBtn"));
  Seconds(0.3);  // the pause closed, the new run on a screen of its own
  EXPECT_EQ(RubySlot(), nullptr);
  EXPECT_EQ(RubyObjects(), 0);
  EXPECT_TRUE(PlaceRuby(3)) << "the new run may have its own";
}

}  // namespace
}  // namespace RunTests
