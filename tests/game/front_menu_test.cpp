// The menu: its four buttons, the quit confirmation on the back key (Escape),
// and the one sign-in attempt per process.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "game/screens/menu.h"
#include "game/screens/popups/messagebox.h"
#include "game/ui/setting_panel.h"
#include "support/front_fixture.h"

namespace FrontTests {
namespace {

using Names = std::vector<std::string>;

// Boots in the constructor, so each test body starts on a running menu. The sign-in tests derive
// from the bare fixture instead, because their games services have to be set up before the boot.
class MenuTest : public FrontFixture {
 protected:
  MenuTest() { Boot(); }
  // The popup shown, after its zoom has ended.
  void OpenQuitConfirmation() {
    PressKey(Engine::Key::Escape);
    Advance(0.3);
    // A failed ASSERT leaves only this helper, and the calling test goes on. The whole list is
    // compared, so a second popup open beside the box fails here too.
    ASSERT_EQ(Popups(), (std::vector<std::string>{"Messagebox"}));
  }
};

TEST_F(MenuTest, EscapeOpensTheQuitConfirmationOneFrameLater) {
  PressKey(Engine::Key::Escape);
  EXPECT_EQ(Manager().Current(), "Menu") << "not in the frame the key went down";
  Frames(1);
  EXPECT_EQ(Manager().Current(), "Messagebox");
  EXPECT_FALSE(device.QuitRequested());
}

// Back closes the top thing, as its "no" or close would; only the bare menu
// asks to quit.
TEST_F(MenuTest, EscapeWithAPopupOpenClosesItAndAsksNothing) {
  for (const char* popup : {"Messagebox", "Theme"}) {
    SCOPED_TRACE(popup);
    if (std::string(popup) == "Messagebox")
      OpenQuitConfirmation();
    else
      ASSERT_TRUE(Click("ThemeBtn"));
    Advance(0.3);
    ASSERT_EQ(Popups(), (Names{popup}));
    PressKey(Engine::Key::Escape);
    // Long enough for the key to be acted on and for the closing transition to end.
    Advance(0.5);
    EXPECT_TRUE(Popups().empty());
    EXPECT_FALSE(device.QuitRequested());
  }
  // Both popups have been closed by the key, which must still be able to ask on the bare menu.
  OpenQuitConfirmation();
}

// The panel's fades change only its opacity; hidden or fading out, its
// switches must not answer a tap (beside the gear, it would switch the sound
// off unseen).
TEST_F(MenuTest, TheSettingsSwitchesAnswerOnlyWhileThePanelIsShown) {
  struct Step {
    const char* Then;  // what the gear does first, if anything
    double Wait;
    bool Answers;
  };
  // The expected state of the sound. It flips only at the steps that answer, which are two of the
  // five, so it ends where it began.
  bool soundOn = Audio().IsEnableSound();
  // The steps build on each other, as the panel is not reset between them: hidden, fully shown,
  // 0.05 s into fading out, hidden again, 0.05 s into fading in. The third and fifth wait equally
  // long but differ in their answer, so it follows from the panel being shown and not from how far
  // the fade has come.
  for (const Step& step : {Step{"", 0, false}, Step{"SettingBtn", 0.3, true}, Step{"SettingBtn", 0.05, false},
                           Step{"", 0.5, false}, Step{"SettingBtn", 0.05, true}}) {
    SCOPED_TRACE(std::string(step.Then) + " then " + std::to_string(step.Wait) + " s");
    if (*step.Then) {
      ASSERT_TRUE(Click(step.Then));
    }
    Advance(step.Wait);
    // Click succeeds even when the switch ignores the tap, so only the sound state below tells
    // whether it answered.
    ASSERT_TRUE(Click("SoundToggle"));
    if (step.Answers) soundOn = !soundOn;
    EXPECT_EQ(Audio().IsEnableSound(), soundOn);
  }
}

TEST_F(MenuTest, TwoPressesBeforeTheBoxOpensOpenOneBox) {
  PressKey(Engine::Key::Escape);
  world->GetInput().QueueKeyDown(Engine::Key::Escape);  // down again in the very next frame
  Advance(0.5);
  // The second press must neither open another box nor close the first.
  EXPECT_EQ(Popups(), (Names{"Messagebox"}));
}

TEST_F(MenuTest, NoClosesTheConfirmationWithItsTransition) {
  OpenQuitConfirmation();
  // Taken while the box is open and still read after it has closed: closing switches the object
  // off but keeps it.
  Vesk::Controller* box = Manager().FindPopup("Messagebox");
  ASSERT_TRUE(Click("MessageboxNoBtn"));
  // The manager counts the box as closed at once, although its object stays active until the
  // transition ends.
  EXPECT_EQ(Manager().Current(), "Menu");
  EXPECT_TRUE(box->gameObject()->ActiveSelf()) << "still fading out";
  Advance(0.3);
  EXPECT_FALSE(box->gameObject()->ActiveSelf());
  EXPECT_FALSE(device.QuitRequested());
  // And the menu is the menu again: the key asks once more.
  OpenQuitConfirmation();
}

TEST_F(MenuTest, YesEndsTheApplicationAtOnceWhileTheBoxFadesOut) {
  OpenQuitConfirmation();
  ASSERT_TRUE(Click("MessageboxYesBtn"));
  EXPECT_TRUE(device.QuitRequested());
  EXPECT_EQ(Manager().Current(), "Menu");
  EXPECT_TRUE(Manager().FindPopup("Messagebox")->gameObject()->ActiveSelf()) << "the transition is not waited for";
}

TEST_F(MenuTest, AMessageBoxWithoutARecordDoesNothingAndStaysOpen) {
  // No record is passed, so the buttons have no handlers to call. Both can still be tapped.
  Manager().Popup("Messagebox", false);
  for (const char* button : {"MessageboxYesBtn", "MessageboxNoBtn"}) ASSERT_TRUE(Click(button)) << button;
  // Gives a close with a transition the time to show itself.
  Advance(0.5);
  EXPECT_EQ(Popups(), (Names{"Messagebox"}));
  EXPECT_FALSE(device.QuitRequested());
}

TEST_F(MenuTest, ReopeningTheBoxConnectsEachButtonOnce) {
  // Each opening brings a new record. If connections piled up instead, the three taps on "no"
  // would count 1 + 2 + 3 = 6 and the one on "yes" 4.
  int noes = 0, yeses = 0;
  for (int opening = 0; opening < 4; ++opening) {
    auto record = std::make_shared<Scenes::Popups::Messagebox::Data>();
    record->OnNo = [&] {
      ++noes;
      Manager().Close(false);
    };
    record->OnYes = [&] {
      ++yeses;
      Manager().Close(false);
    };
    Manager().Popup("Messagebox", false, record);
    ASSERT_TRUE(Click(opening < 3 ? "MessageboxNoBtn" : "MessageboxYesBtn"));
  }
  EXPECT_EQ(noes, 3);
  EXPECT_EQ(yeses, 1);
}

TEST_F(MenuTest, ThePlayAndThemeButtonsLeadToTheRunAndTheShop) {
  ASSERT_TRUE(Click("ThemeBtn"));
  EXPECT_EQ(Popups(), (Names{"Theme"}));
  Manager().Close(false);
  ASSERT_TRUE(Click("PlayBtn"));
  Frames(1);
  EXPECT_EQ(world->ActiveSceneName(), "Gameplay");
}

TEST_F(MenuTest, TheSettingsButtonFadesThePanelInAndOut) {
  auto* panel = world->FindObjectOfType<UI::SettingPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Group->Alpha, 0);
  ASSERT_TRUE(Click("SettingBtn"));
  // IsShow changes with the click itself, while the opacity takes up to 0.3 s to follow.
  EXPECT_TRUE(panel->IsShow());
  Advance(0.3);
  EXPECT_FLOAT_EQ(panel->Group->Alpha, 1);
  ASSERT_TRUE(Click("SettingBtn"));
  EXPECT_FALSE(panel->IsShow());
  Advance(0.3);
  EXPECT_FLOAT_EQ(panel->Group->Alpha, 0);
  EXPECT_TRUE(panel->gameObject()->ActiveSelf()) << "only the opacity changes";
}

TEST_F(MenuTest, EveryButtonClicks) {
  const int before = ClickSounds();
  // The order matters: the shop is closed before the gear is tapped, and the gear shows the panel
  // so that its switches answer. Of the seven clicks the fourth turns the sound off and is silent;
  // the fifth turns it on again and is heard, as are the last two.
  for (const char* button :
       {"ThemeBtn", "ThemeCloseBtn", "SettingBtn", "SoundToggle", "SoundToggle", "VibrateToggle", "LeaderboardBtn"}) {
    ASSERT_TRUE(Click(button)) << button;
    Advance(0.3);
  }
  EXPECT_EQ(ClickSounds() - before, 6) << "the switch turned sound off for one click";
}

// Sign-in and the leaderboard, with games services that count what they are asked.
class MenuSignInTest : public FrontFixture {
 protected:
  // Each test sets SignedIn or Accept first and then boots with it, since the menu asks while it
  // comes up.
  CountingGames games;
};

TEST_F(MenuSignInTest, TheFirstMenuOfAProcessAsksToSignInOnceAndNeverAgain) {
  for (bool accept : {false, true}) {
    SCOPED_TRACE(accept);
    // Clears the count of the round before, so that SignIns counts one process only. It has to
    // come before Accept is set, which it would wipe.
    games = {};
    games.Accept = accept;
    Restart();
    BootWithLeaderboard(games);
    EXPECT_EQ(games.SignIns, 1);
    // Set after a refusal as well as after a sign-in.
    EXPECT_TRUE(G::Leaderboard()->HasChecked);
    for (int visit = 0; visit < 2; ++visit) {
      Manager().Scene("Gameplay");
      Frames(2);
      Manager().Scene("Menu");
      Frames(2);
    }
    EXPECT_EQ(world->ActiveSceneName(), "Menu");
    EXPECT_EQ(games.SignIns, 1) << "a later menu of the same process asks nothing";
  }
}

TEST_F(MenuSignInTest, APlayerAlreadySignedInIsNotAsked) {
  games.SignedIn = true;
  BootWithLeaderboard(games);
  EXPECT_EQ(games.SignIns, 0);
}

TEST_F(MenuSignInTest, TheLeaderboardButtonShowsTheConfiguredLeaderboardWhenSignedIn) {
  games.Accept = true;
  BootWithLeaderboard(games);
  ASSERT_TRUE(Click("LeaderboardBtn"));
  EXPECT_EQ(games.Shown, std::vector<std::string>{Config().AndroidLeaderboardId});
  // Signed out after the menu was built, so the button has to look at the state at the time of the
  // tap.
  games.SignedIn = false;
  ASSERT_TRUE(Click("LeaderboardBtn"));
  EXPECT_EQ(games.Shown.size(), 1u) << "signed out, nothing opens";
}

}  // namespace
}  // namespace FrontTests
