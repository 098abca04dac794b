#pragma once
// A walk through every screen and popup a player meets, with a check run on
// each once it is at rest: the menu with its settings, the shop, the quit
// question, the leaderboard, a run before and after START with high tiles,
// pause, the milestone, one more chance, game over, the rating prompt and
// the offer to continue a saved run.
#include <functional>
#include <memory>
#include <string>

#include "game/screens/popups/rating.h"
#include "tests/app/support/run_fixture.h"

namespace RunTests {

class ScreenWalk : public RunFixture {
 protected:
  void Escape() {
    Send({{"cmd", "key"}, {"name", "Escape"}});
    Frames(1);
  }
  void WalkEveryScreen(const std::function<void(const std::string&)>& check) {
    Start("fill=0", "Menu");
    Seconds(0.5);  // the menu's sign-in has been answered
    check("menu");
    ASSERT_TRUE(Click("SettingBtn"));
    Seconds(0.5);
    check("menu settings");
    ASSERT_TRUE(Click("ThemeBtn"));
    Seconds(0.4);
    check("shop");
    ASSERT_TRUE(Click("ThemeCloseBtn"));
    Seconds(0.4);
    Escape();
    Seconds(0.4);
    ASSERT_EQ(Popups(), std::vector<std::string>{"Messagebox"});
    check("quit question");
    ASSERT_TRUE(Click("MessageboxNoBtn"));
    Seconds(0.4);
    ASSERT_TRUE(Click("LeaderboardBtn"));
    Seconds(0.5);
    ASSERT_EQ(Report()["leaderboardOpen"], true);
    check("leaderboard");
    ASSERT_TRUE(Click("LeaderboardCloseBtn"));

    ASSERT_TRUE(Click("PlayBtn"));
    Frames(2);
    check("run behind START");
    ASSERT_TRUE(Click("StartBtn"));
    Board(json::array({{{"x", 0}, {"y", 0}, {"value", 1 << 29}}, {{"x", 1}, {"y", 0}, {"value", 131072}}}));
    check("run with high tiles");
    ASSERT_TRUE(Click("PauseBtn"));
    Seconds(0.4);
    check("pause");
    ASSERT_TRUE(Click("ResumeBtn"));
    Seconds(0.4);
    Board(json::array({{{"x", 0}, {"y", 0}, {"value", 1 << 29}}}));
    Shoot(0, 1 << 29);
    Seconds(0.9);
    ASSERT_EQ(Popups(), std::vector<std::string>{"Congratulation"});
    check("congratulation");
    ASSERT_TRUE(Click("ContinueBtn"));
    Seconds(0.4);

    // A column to the board's bottom: deep enough on every screen's shape.
    Board(Column(0, Report()["board"]["rows"].get<int>()));
    for (int i = 0; i < 60 && Now() != State::GAMEOVER; ++i) Frames(1);
    Seconds(1.4);
    ASSERT_EQ(Popups(), std::vector<std::string>{"OMC"});
    check("one more chance");
    if (!Click("CloseBtn")) {
      Seconds(2.6);
      ASSERT_TRUE(Click("CloseBtn"));
    }
    Seconds(1.6 + 0.6);
    ASSERT_EQ(Popups(), std::vector<std::string>{"GameOver"});
    check("game over");
    auto rating = std::make_shared<Scenes::Popups::Rating::Data>();
    Screens()->Popup("Rating", true, rating);
    Seconds(0.4);
    check("rating");
    ASSERT_TRUE(Click("RatingNoBtn"));
    Seconds(0.4);

    ASSERT_TRUE(Click("ReplayBtn"));
    Seconds(0.8);
    ASSERT_TRUE(Click("PauseBtn"));
    Seconds(0.4);
    ASSERT_TRUE(Click("HomeBtn"));
    Frames(2);
    ASSERT_TRUE(Click("PlayBtn"));
    Seconds(0.6);
    ASSERT_EQ(Popups(), std::vector<std::string>{"Continue"});
    check("continue");
  }
};

}  // namespace RunTests
