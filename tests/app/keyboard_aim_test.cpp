// Keyboard play through the runner's key requests: the arrows move the aim
// along the strip and stop at its ends, Space and Enter shoot into the aimed
// column as a drag and release there would, and start the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/shoot_panel.h"
#include "session_fixture.h"

namespace {
using nlohmann::json;

class KeyboardAim : public TestSupport::SessionTest {
 protected:
  void Key(const char* name) { Ok({{"cmd", "key"}, {"name", name}}); }
  int AimedColumn() { return app->World().FindObjectOfType<Gameplay::GameController>()->ShootPanel->CurrentIndex(); }
  // The column of every number on the board, bottom row last.
  std::vector<int> Columns() {
    std::vector<int> columns;
    json state = State();
    for (const json& c : state["board"]["cells"]) columns.push_back(c["x"]);
    return columns;
  }
};

TEST_F(KeyboardAim, ArrowsMoveTheAimAndStopAtTheStripsEnds) {
  ASSERT_TRUE(StartGame());
  StartRun();
  ASSERT_EQ(AimedColumn(), 2) << "a new number waits under the middle column";
  struct Step {
    const char* key;
    int column;
  };
  for (Step s : {Step{"Left", 1}, Step{"Left", 0}, Step{"Left", 0}, Step{"Right", 1}, Step{"Right", 2},
                 Step{"Right", 3}, Step{"Right", 4}, Step{"Right", 4}, Step{"Escape", 4}}) {
    Key(s.key);
    EXPECT_EQ(AimedColumn(), s.column) << "after " << s.key;
  }
  EXPECT_EQ(State()["board"]["cells"], json::array()) << "aiming shoots nothing";
}

TEST_F(KeyboardAim, SpaceAndEnterShootIntoTheAimedColumn) {
  ASSERT_TRUE(StartGame());
  StartRun();
  Ok({{"cmd", "set-next"}, {"value", 2}});
  Key("Left");
  Key("Left");
  Key("Space");
  Frames(60);
  EXPECT_EQ(Columns(), std::vector<int>{0});
  EXPECT_EQ(AimedColumn(), 2) << "the next number waits under the middle again";
  Ok({{"cmd", "set-next"}, {"value", 4}});
  Key("Right");
  Key("Enter");
  Frames(60);
  EXPECT_EQ(Columns(), (std::vector<int>{0, 3}));
}

TEST_F(KeyboardAim, KeysWaitWhileAShotResolves) {
  ASSERT_TRUE(StartGame());
  StartRun();
  Ok({{"cmd", "set-next"}, {"value", 2}});
  Key("Space");
  Ok({{"cmd", "set-next"}, {"value", 4}});
  Key("Space");  // the first shot is still flying
  Frames(60);
  EXPECT_EQ(Columns(), std::vector<int>{2});
  EXPECT_EQ(State()["current"], 4) << "the refused press kept the number";
}

TEST_F(KeyboardAim, SpaceStartsTheRunFromBehindTheStartButton) {
  ASSERT_TRUE(StartGame());
  Ok({{"cmd", "click"}, {"name", "PlayBtn"}});
  Frames(1);
  ASSERT_EQ(State()["state"], "PAUSE");
  (void)State();  // forget the sounds so far
  Key("Space");
  const json started = State();
  EXPECT_EQ(started["state"], "PLAYING");
  EXPECT_NE(std::find(started["sounds"].begin(), started["sounds"].end(), "button"), started["sounds"].end())
      << "a key on the start button clicks as a tap does: " << started["sounds"].dump();
  EXPECT_EQ(State()["board"]["cells"], json::array()) << "the press that starts the run shoots nothing";
}

}  // namespace
