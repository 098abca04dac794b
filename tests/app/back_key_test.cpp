// The back key (Escape, a phone's back) closes the top thing: a full-screen
// ad once it may be closed, the leaderboard screen, a popup's "no" or close;
// during a run it pauses; only the bare menu asks to quit.
#include <gtest/gtest.h>

#include "game/services/ad_service.h"
#include "game/services/g.h"
#include "support/run_fixture.h"

namespace RunTests {
namespace {

using Names = std::vector<std::string>;

class BackKey : public RunFixture {
 protected:
  // Goes down in a frame of its own and is handled in it.
  void Back() { ASSERT_EQ(Send({{"cmd", "key"}, {"name", "Escape"}})["ok"], true); }
  std::string Ad() { return Report()["ad"]["kind"]; }
};

TEST_F(BackKey, DuringARunItPausesAndOnThePausePopupItResumes) {
  StartRun("fill=0");
  Back();
  EXPECT_EQ(Now(), State::PAUSE);
  EXPECT_EQ(Popups(), (Names{"Pause"}));
  Seconds(0.5);
  Back();
  Seconds(0.5);
  EXPECT_TRUE(Popups().empty());
  EXPECT_EQ(Now(), State::PLAYING);
  EXPECT_EQ(World().ActiveSceneName(), "Gameplay");
}

TEST_F(BackKey, TheOfferDeclinesOnlyOnceItsCloseButtonShowsAndTheGameOverKeepsIt) {
  StartRun("fill=0");
  Profile().AddRuby(5);  // the close button waits for half the countdown
  Die();
  Seconds(1.4);
  ASSERT_EQ(Popups(), (Names{"OMC"}));
  Back();
  Seconds(0.5);
  EXPECT_EQ(Popups(), (Names{"OMC"})) << "no way to decline shown yet";
  Seconds(2.2);
  Back();
  Seconds(0.3 + 1.05 + 0.55);
  EXPECT_EQ(Popups(), (Names{"GameOver"})) << "declined";
  EXPECT_EQ(Profile().Ruby(), 5);
  Back();
  Seconds(0.5);
  EXPECT_EQ(Popups(), (Names{"GameOver"})) << "it has no no";
  EXPECT_EQ(Now(), State::GAMEOVER);
}

TEST_F(BackKey, AFullScreenAdTakesItUntilItMayCloseThenClosesWithNothingBeneathAnswering) {
  Start("fill=1,latency=0.1,interstitialSeconds=1", "Menu");
  Seconds(0.5);
  ASSERT_TRUE(G::AdService()->IsInterstitialLoaded());
  G::AdService()->ShowInterstitial();
  Frames(1);
  ASSERT_EQ(Ad(), "interstitial");
  Back();
  Seconds(0.3);
  EXPECT_EQ(Ad(), "interstitial") << "its countdown still runs";
  EXPECT_TRUE(Popups().empty()) << "the menu beneath heard nothing";
  Seconds(1);
  Back();
  Seconds(0.3);
  EXPECT_NE(Ad(), "interstitial");
  EXPECT_TRUE(Popups().empty());
  Back();
  Seconds(0.3);
  EXPECT_EQ(Popups(), (Names{"Messagebox"})) << "the bare menu asks to quit";
}

TEST_F(BackKey, TheLeaderboardScreenClosesAndTheMenuAsksNothing) {
  Start("fill=0", "Menu");  // the menu asks the player to sign in
  Seconds(0.5);
  ASSERT_TRUE(Click("LeaderboardBtn"));
  Seconds(0.3);
  ASSERT_EQ(Report()["leaderboardOpen"], true);
  Back();
  Seconds(0.3);
  EXPECT_EQ(Report()["leaderboardOpen"], false);
  EXPECT_TRUE(Popups().empty());
  EXPECT_EQ(Report()["quit"], false);
}

}  // namespace
}  // namespace RunTests
