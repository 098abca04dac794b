// Every button and switch of every screen and popup clicks with the "button"
// sound, once per click, pressed as a player presses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/scene_manager.h"
#include "game/screens/popups/rating.h"
#include "support/run_fixture.h"

namespace RunTests {
namespace {

// Each way to a screen or popup is a method that starts the game itself, so the test can take it
// anew for each button. They stop on fatal assertions, which end only the method they stand in;
// the caller has to check for that.
class ButtonSounds : public RunFixture {
 public:
  void Menu() {
    Start("fill=0", "Menu");
    Seconds(0.2);
  }
  void MenuPopup(const char* button) {
    Menu();
    ASSERT_TRUE(Click(button));
    Seconds(0.5);
  }
  void Popup(const std::string& name) {
    Seconds(0.6);
    // Only the last popup in the list is compared, so others may lie beneath it. An empty list
    // counts as "", which fails the comparison without calling back() on nothing.
    ASSERT_EQ(Popups().empty() ? "" : Popups().back(), name);
  }
  void Paused() {
    StartRun("fill=0");
    ASSERT_TRUE(Click("PauseBtn"));
    Popup("Pause");
  }
  void Offered() {
    StartRun("fill=0");
    Die();
    Seconds(1.3);
    Popup("OMC");
  }
  void Continued() {
    StartRun("fill=0");
    // The run is paused as an app, then the game is started again on the same data folder; wiping
    // the folder in between would leave no run to continue.
    ASSERT_TRUE(Send({{"cmd", "app-pause"}, {"paused", true}})["ok"]);
    Start("fill=0");
    Frames(1);
    Popup("Continue");
  }
  void Congratulated() {
    StartRun("fill=0");
    Board(json::array({{{"x", 0}, {"y", 0}, {"value", 1024}}}));
    // The shot has the same value, 1024, as the one block on the board.
    Shoot(0, 1024);
    // Steps a frame at a time until some popup is up, for 120 frames at most; if none came, the
    // check below fails.
    for (int i = 0; i < 120 && Popups().empty(); ++i) Frames(1);
    Popup("Congratulation");
  }
  void AskedToRate() {
    StartRun("fill=0");
    GameOverNow();
    // Opened directly through the scene manager, so this does not depend on when the game itself
    // would ask.
    Screens()->Popup("Rating", true, std::make_shared<Scenes::Popups::Rating::Data>());
    Popup("Rating");
  }
  // A new player: no saved run, no stored choices.
  void Fresh() {
    // The session and the app go before the files, so neither is still running on the folder while
    // it is emptied.
    session.reset();
    app.reset();
    for (const auto& entry : std::filesystem::directory_iterator(data.Path())) std::filesystem::remove_all(entry);
  }
  int ClickSounds() {
    // Counting works per click only because Played() is taken to give what was played since it was
    // last asked.
    const std::vector<std::string> played = Played();
    return static_cast<int>(std::count(played.begin(), played.end(), "button"));
  }
};

TEST_F(ButtonSounds, EveryButtonAndSwitchClicksOnce) {
  struct Case {
    const char* where;
    std::function<void(ButtonSounds&)> reach;
    std::vector<const char*> buttons;  // each pressed on a fresh way there
  };
  // A plain method pointer fits reach too: std::function calls it on the fixture passed in.
  const std::vector<Case> cases{
      {"menu", &ButtonSounds::Menu, {"PlayBtn", "ThemeBtn", "LeaderboardBtn", "SettingBtn"}},
      {"menu's settings", [](ButtonSounds& t) { t.MenuPopup("SettingBtn"); }, {"SoundToggle", "VibrateToggle"}},
      {"theme shop", [](ButtonSounds& t) { t.MenuPopup("ThemeBtn"); }, {"ThemeCloseBtn", "Theme_ocean"}},
      {"quit confirmation",
       [](ButtonSounds& t) {
         t.Menu();
         t.Send({{"cmd", "key"}, {"name", "Escape"}});
         t.Popup("Messagebox");
       },
       {"MessageboxNoBtn", "MessageboxYesBtn"}},
      {"gameplay", [](ButtonSounds& t) { t.Start("fill=0"); }, {"StartBtn"}},
      {"run", [](ButtonSounds& t) { t.StartRun("fill=0"); }, {"PauseBtn"}},
      {"pause", &ButtonSounds::Paused, {"ResumeBtn", "ReplayBtn", "HomeBtn", "LeaderboardBtn"}},
      {"continue", &ButtonSounds::Continued, {"PlayBtn", "ReplayBtn", "HomeBtn"}},
      {"one more chance", &ButtonSounds::Offered, {"WatchBtn", "CloseBtn"}},
      {"milestone", &ButtonSounds::Congratulated, {"ContinueBtn"}},
      {"game over",
       [](ButtonSounds& t) { t.StartRun("fill=0"), t.GameOverNow(); },
       {"ReplayBtn", "HomeBtn", "ShareBtn", "ShopBtn", "SettingBtn"}},
      {"game over's settings",
       [](ButtonSounds& t) {
         t.StartRun("fill=0");
         t.GameOverNow();
         ASSERT_TRUE(t.Click("SettingBtn"));
         t.Seconds(0.3);
       },
       {"SoundToggle", "VibrateToggle"}},
      {"rating prompt", &ButtonSounds::AskedToRate, {"RatingNoBtn", "RatingYesBtn"}},
      {"leaderboard",
       [](ButtonSounds& t) {
         t.Menu();
         t.Seconds(0.6);  // the sign-in the menu asks for is answered
         ASSERT_TRUE(t.Click("LeaderboardBtn"));
       },
       {"LeaderboardCloseBtn"}},
      {"video ad",
       [](ButtonSounds& t) {
         // The one case with an ad to show: with fill=1 and latency=0 the watch button leads to a
         // video, whose skip button is then pressed.
         t.StartRun("fill=1,latency=0");
         t.Die();
         t.Seconds(1.3);
         ASSERT_TRUE(t.Click("WatchBtn"));
         t.Seconds(0.5);
       },
       {"AdSkipBtn"}},
  };
  for (const Case& c : cases) {
    for (const char* button : c.buttons) {
      SCOPED_TRACE(std::string(c.where) + ": " + button);
      Fresh();
      c.reach(*this);
      // A failed assertion in reach has only left that function; going on would press buttons on
      // the wrong screen. This ends the whole test, not just the one case.
      if (HasFatalFailure()) return;
      // The sound switch clicks once sound is on: it is pressed off, then on.
      if (std::string(button) == "SoundToggle") {
        // This press turns the sound off, so the counted press below is the one that turns it on
        // again.
        ASSERT_TRUE(Click(button));
      }
      // The count is thrown away: it clears the clicks made on the way here, so that the next one
      // covers a single press.
      ClickSounds();
      ASSERT_TRUE(Click(button));
      EXPECT_EQ(ClickSounds(), 1);
    }
  }
}

}  // namespace
}  // namespace RunTests
