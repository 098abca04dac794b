// The one more chance: offered once a run, a second after its first death with
// the game clock stopped; paid with rubies or a rewarded video, declined with
// the close button or by the countdown running out.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/gameplay/grid.h"
#include "game/gameplay/input_controller.h"
#include "game/gameplay/score.h"
#include "game/gameplay/screenshot.h"
#include "game/screens/popups/game_over.h"
#include "game/screens/popups/omc.h"
#include "tests/app/support/run_fixture.h"

namespace RunTests {
namespace {

using Scenes::Popups::OMC;

class OneMoreChance : public RunFixture {
 protected:
  OMC* Offer() { return Find<OMC>("OMC"); }
  bool Shown(const Engine::Ref<Engine::GameObject>& o) { return o && o->ActiveInHierarchy(); }
  bool Shown(const Engine::Ref<Engine::Button>& b) { return b && b->gameObject()->ActiveInHierarchy(); }
  // Dies and waits until the offer is fully shown.
  void DieAndWaitForTheOffer() {
    Die();
    Seconds(1 + 0.25 + 2.0 / 60);
    ASSERT_EQ(Popups(), std::vector<std::string>{"OMC"});
  }
  int Depth(int column) {
    int depth = 0;
    const json report = Report();
    for (const json& c : report["board"]["cells"]) depth += c["x"] == column;
    return depth;
  }
};

TEST_F(OneMoreChance, TheFirstDeathOffersItASecondLaterAndTheSecondGoesStraightToGameOver) {
  StartRun("fill=0");
  Profile().AddRuby(5);
  Die();
  EXPECT_FALSE(Controller()->Grid->IsEnabled());
  EXPECT_FALSE(Controller()->InputController->IsEnabled());
  Seconds(0.95);
  EXPECT_TRUE(Popups().empty()) << "the offer waits a second";
  EXPECT_EQ(TimeScale(), 1);
  Seconds(0.1);
  EXPECT_EQ(Popups(), std::vector<std::string>{"OMC"});
  EXPECT_EQ(TimeScale(), 0) << "the game clock stands still under the offer";
  EXPECT_EQ(Controller()->State().Stack(), std::vector<State>{State::GAMEOVER});

  Seconds(0.3);
  ASSERT_TRUE(Click("WatchBtn"));
  Seconds(0.5);
  EXPECT_TRUE(Popups().empty());
  EXPECT_EQ(Now(), State::PLAYING);

  Die();
  Seconds(1.05);
  EXPECT_EQ(Popups(), std::vector<std::string>{"GameOver"}) << "no second offer in one run";
  EXPECT_EQ(TimeScale(), 0);
}

TEST_F(OneMoreChance, PaidWithRubiesClearsFourRowsAndKeepsTheScore) {
  StartRun("fill=0");
  Profile().AddRuby(7);
  Controller()->Score->AddScore(120);
  DieAndWaitForTheOffer();
  OMC* offer = Offer();
  EXPECT_TRUE(Shown(offer->Cost)) << "no video: the price shows";
  EXPECT_EQ(offer->CostText->Text, "5");
  EXPECT_FALSE(Shown(offer->CloseBtn)) << "enough rubies: the close button waits";
  Seconds(2.4);
  EXPECT_FALSE(Shown(offer->CloseBtn));
  Seconds(0.2);
  EXPECT_TRUE(Shown(offer->CloseBtn)) << "shown once less than half the time is left";

  ASSERT_TRUE(Click("WatchBtn"));
  EXPECT_EQ(Profile().Ruby(), 2);
  Seconds(0.3);
  EXPECT_TRUE(Popups().empty());
  EXPECT_EQ(Now(), State::PLAYING);
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_TRUE(Controller()->Grid->IsEnabled());
  EXPECT_EQ(Depth(0), kDeadlyDepth - 4);
  EXPECT_EQ(Report()["score"], 120);
  Seconds(1);
  EXPECT_EQ(Now(), State::PLAYING) << "the cleared board is clear of the dead line";
}

TEST_F(OneMoreChance, TooFewRubiesAndNoVideoLeaveOnlyTheDeclineWhichTheCountdownMakesItself) {
  StartRun("fill=0");
  Profile().AddRuby(3);
  DieAndWaitForTheOffer();
  OMC* offer = Offer();
  EXPECT_TRUE(Shown(offer->CloseBtn)) << "neither watching nor paying is possible";
  ASSERT_TRUE(Click("WatchBtn"));
  EXPECT_EQ(Profile().Ruby(), 3);
  EXPECT_EQ(Popups(), std::vector<std::string>{"OMC"});

  Seconds(2.5 - 2.0 / 60);
  EXPECT_NEAR(offer->CounteProgress->FillAmount(), 0.5f, 0.01f);
  Seconds(2.5);
  EXPECT_EQ(offer->CounteProgress->FillAmount(), 0);
  EXPECT_TRUE(Popups().empty() || Popups() == std::vector<std::string>{"OMC"}) << "closing";
  Seconds(0.25 + 1.05);
  EXPECT_EQ(Popups(), std::vector<std::string>{"GameOver"});
}

TEST_F(OneMoreChance, DeclinedTheGameOverShowsThePictureOfTheDeathNotOfTheOffer) {
  StartRun("fill=0");
  Die();
  std::shared_ptr<Gameplay::Screenshot> atDeath = Controller()->CurrentScreenshot();
  ASSERT_TRUE(atDeath);
  EXPECT_GT(atDeath->Width(), 0);
  Seconds(1.3 + 5 + 0.3 + 1.05);
  ASSERT_EQ(Popups(), std::vector<std::string>{"GameOver"});
  EXPECT_EQ(Controller()->CurrentScreenshot(), atDeath);
  EXPECT_FALSE(atDeath->IsDestroyed());
}

TEST_F(OneMoreChance, AVideoReadyAtTheOfferIsWatchedAndPaysOnlyWhenSeenToTheEnd) {
  StartRun("fill=1,latency=0.2,videoSeconds=3");
  Profile().AddRuby(9);
  Seconds(0.5);  // the video the gameplay screen asked for is in
  DieAndWaitForTheOffer();
  OMC* offer = Offer();
  EXPECT_FALSE(Shown(offer->Cost)) << "accepting shows the video, it costs nothing";

  // Given up halfway: no reward, the offer stays and its countdown goes on.
  ASSERT_TRUE(Click("WatchBtn"));
  Seconds(1);
  EXPECT_EQ(Report()["ad"]["kind"], "rewarded");
  float held = offer->Timer();
  ASSERT_TRUE(Click("AdSkipBtn"));
  Frames(2);
  EXPECT_EQ(Popups(), std::vector<std::string>{"OMC"});
  EXPECT_EQ(Profile().Ruby(), 9);
  EXPECT_TRUE(Shown(offer->Cost)) << "the video is spent: PLAY ON costs rubies until the next one loads";
  EXPECT_NEAR(held, 5 - 0.1, 0.1) << "the countdown waits while the video covers the game";
  Seconds(0.5);
  EXPECT_LT(offer->Timer(), held - 0.4f) << "and goes on after it";

  Seconds(0.5);  // the next video loads
  EXPECT_FALSE(Shown(offer->Cost));
  ASSERT_TRUE(Click("WatchBtn"));
  Seconds(3.1);
  ASSERT_TRUE(Click("AdCloseBtn"));
  Frames(2);
  Seconds(0.3);
  EXPECT_TRUE(Popups().empty()) << "watched to the end: accepted";
  EXPECT_EQ(Now(), State::PLAYING);
  EXPECT_EQ(Profile().Ruby(), 9);
}

// From its first frame as it zooms in, the offer shows what PLAY ON does and
// only the buttons it has: with a video ready, no price and no NO THANKS;
// with neither a video nor rubies, the price and NO THANKS.
TEST_F(OneMoreChance, WhileItOpensTheOfferShowsOnlyWhatItWillAnswer) {
  struct Case {
    const char* ads;
    bool price, close;
  };
  for (const Case& c : {Case{"fill=1,latency=0.2", false, false}, Case{"fill=0,latency=0.2", true, true}}) {
    StartRun(c.ads);
    Seconds(0.5);  // a video the gameplay screen asked for is in, when there is one
    Die();
    int opening = 0;
    for (int frame = 0; frame < 120 && Popups() != std::vector<std::string>{"OMC"}; ++frame) Frames(1);
    OMC* offer = Offer();
    ASSERT_NE(offer, nullptr) << c.ads;
    for (int frame = 0; frame < 15; ++frame, Frames(1)) {
      if (!offer->gameObject()->ActiveInHierarchy()) continue;
      ++opening;
      EXPECT_EQ(Shown(offer->Cost), c.price) << c.ads << ", frame " << frame;
      EXPECT_EQ(Shown(offer->CloseBtn), c.close) << c.ads << ", frame " << frame;
    }
    EXPECT_GE(opening, 10) << c.ads;
  }
}

TEST_F(OneMoreChance, AVideoThatArrivesWhileThePriceShowsHidesThePrice) {
  StartRun("fill=0,latency=0.5");
  DieAndWaitForTheOffer();
  ASSERT_TRUE(Shown(Offer()->Cost));
  ASSERT_TRUE(Send({{"cmd", "ads"}, {"fill", 1}})["ok"]);
  Seconds(1.5);  // the failed load's retry finds one
  EXPECT_FALSE(Shown(Offer()->Cost));
}

// With frames whose lengths add up to the countdown exactly, the timer lands
// on zero, not below it: that is the end of the countdown too.
TEST_F(OneMoreChance, ACountdownThatEndsExactlyOnZeroDeclines) {
  for (const double frame : {1.0 / 4, 1.0 / 32, 1.0 / 64, 1.0 / 128}) {
    SCOPED_TRACE(frame);
    StartRun("fill=0");
    Die();
    for (int i = 0; i < static_cast<int>(std::lround(1.5 / frame)) && !Offer(); ++i) World().Frame(frame);
    for (int i = 0; i < static_cast<int>(std::lround(9 / frame)) && Popups() != std::vector<std::string>{"GameOver"};
         ++i)
      World().Frame(frame);
    ASSERT_NE(Offer(), nullptr);
    EXPECT_EQ(Offer()->Timer(), 0);
    EXPECT_EQ(Popups(), std::vector<std::string>{"GameOver"}) << "the offer declined itself";
  }
}

TEST_F(OneMoreChance, TheCloseButtonShowsALoadedInterstitialAndDeclinesAtOnce) {
  StartRun("fill=1,latency=0.2");
  Seconds(0.5);
  DieAndWaitForTheOffer();
  Seconds(2.6);
  ASSERT_TRUE(Click("CloseBtn"));
  EXPECT_EQ(Report()["ad"]["kind"], "interstitial");
  Seconds(0.3 + 1.05);
  EXPECT_EQ(Popups(), std::vector<std::string>{"GameOver"}) << "the interstitial does not hold the decline up";
}

TEST_F(OneMoreChance, ADoubleTapPaysOnceAndAnAnswerAtTheLastMomentIsTheOnlyAnswer) {
  StartRun("fill=0");
  Profile().AddRuby(10);
  DieAndWaitForTheOffer();
  ASSERT_TRUE(Click("WatchBtn"));
  ASSERT_TRUE(Click("WatchBtn")) << "the popup is still closing";
  EXPECT_EQ(Profile().Ruby(), 5);

  Seconds(0.5);
  Die();
  // The second run's offer: accepted with a hair of the countdown left.
  app.reset();
  StartRun("fill=0");
  DieAndWaitForTheOffer();
  Seconds(5 - 0.1);
  ASSERT_TRUE(Click("WatchBtn"));
  Seconds(2);
  EXPECT_TRUE(Popups().empty()) << "the countdown ran out while the popup closed, and declined nothing";
  EXPECT_EQ(Now(), State::PLAYING);
}

}  // namespace
}  // namespace RunTests
