// The ad stand-in's views: what a person sees and presses, driven through the frame
// loop and the pointer.
#include <gtest/gtest.h>

#include "content/ad_screen.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "stand_ins/ad_events_recorder.h"
#include "stand_ins/support/service_pump.h"
#include "stand_ins/ui_clicks.h"

namespace {

// Drives the ad views through whole frames of a sixtieth of a second and presses their buttons by
// object name. The fixture joins one world, one simulated network and the overlay built from both;
// a pump component in the world carries the frame time to the network. A test loads an ad, runs a
// frame so that the load arrives, shows it, and then reads the labels, the buttons and the
// recorded events. The durations set in the fixture decide the frame counts in the tests.
constexpr double kFrame = 1.0 / 60.0;
using Events = std::vector<std::string>;

class AdViewsTest : public ::testing::Test {
 protected:
  AdViewsTest() {
    network.Initialize("app");
    world.CreateObject("Services")->AddComponent<Sdk::ServicePump>()->Services = {&network};
    overlay = Content::BuildAdScreen(world, network);
    recorder.Listen(*interstitial);
    recorder.Listen(network.Rewarded());
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  // The tests compare the label's exact text, so a change of wording in the overlay breaks them.
  std::string countdown() const { return overlay->Countdown->Text; }

  Engine::World world;
  // Must be declared before the interstitial, whose initialiser calls it. The 3 and 2 seconds are
  // what the frame counts rely on: 180 frames for the video, 120 for the interstitial.
  Sdk::SimulatedAdNetwork network{{.Latency = 0, .VideoSeconds = 3, .InterstitialSeconds = 2}};
  Sdk::InterstitialAd* interstitial = network.CreateInterstitial("unit");
  Sdk::AdOverlay* overlay = nullptr;
  SdkTest::AdEventsRecorder recorder;
};

TEST_F(AdViewsTest, NothingIsShownUntilAnAdIs) {
  frames(2);
  EXPECT_FALSE(SdkTest::IsShown(world, "AdFullScreen"));
  EXPECT_FALSE(SdkTest::IsShown(world, "AdBanner"));
  auto* banner = network.CreateBanner("banner", Sdk::AdPosition::Bottom);
  banner->Load();
  frames(1);
  EXPECT_TRUE(SdkTest::IsShown(world, "AdBanner"));
  const Engine::ScreenRect strip = world.FindObject("AdBanner")->GetComponent<Engine::UIRect>()->GetScreenRect();
  EXPECT_EQ(strip.y, 0) << "at the bottom";
  EXPECT_EQ(strip.w, world.ScreenSize().x) << "as wide as the screen";
}

TEST_F(AdViewsTest, AnInterstitialCountsDownThenOffersItsCloseButton) {
  interstitial->Load();
  frames(1);
  interstitial->Show();
  frames(1);
  EXPECT_TRUE(SdkTest::IsShown(world, "AdFullScreen"));
  // One frame in, about 1.98 seconds are left and the label says 2: the countdown rounds up.
  EXPECT_EQ(countdown(), "Close in 2");
  EXPECT_FALSE(SdkTest::IsShown(world, "AdCloseBtn"));
  EXPECT_FALSE(SdkTest::IsShown(world, "AdSkipBtn"));
  // A press on a button that is not shown has to be refused, so the ad cannot be closed early.
  EXPECT_FALSE(SdkTest::Click(world, "AdCloseBtn"));
  frames(60);
  EXPECT_EQ(countdown(), "Close in 1");
  // This makes 121 frames since Show, about 2.02 seconds, just past the two the ad lasts.
  frames(60);
  ASSERT_TRUE(SdkTest::IsShown(world, "AdCloseBtn"));
  // Empties the recorder, so that the next Take holds only what the click causes.
  recorder.Take();
  ASSERT_TRUE(SdkTest::Click(world, "AdCloseBtn"));
  EXPECT_EQ(recorder.Take(), Events{"interstitial closed"});
  EXPECT_FALSE(SdkTest::IsShown(world, "AdFullScreen"));
}

TEST_F(AdViewsTest, ARewardedVideoShowsItsProgressAndSkippingPaysNothing) {
  network.Rewarded().Load("video");
  frames(1);
  network.Rewarded().Show();
  // 90 frames are 1.5 of the 3 seconds: the bar is half full, and the 1.5 seconds left round up to
  // 2.
  frames(90);
  EXPECT_NEAR(overlay->ProgressFill->FillAmount(), 0.5, 0.02);
  EXPECT_EQ(countdown(), "Reward in 2");
  EXPECT_FALSE(SdkTest::IsShown(world, "AdCloseBtn"));
  recorder.Take();
  ASSERT_TRUE(SdkTest::Click(world, "AdSkipBtn"));
  // The comparison covers the whole list, so a "video rewarded" event after skipping would fail
  // here.
  EXPECT_EQ(recorder.Take(), Events{"video closed"});
  EXPECT_FALSE(SdkTest::IsShown(world, "AdFullScreen"));
}

TEST_F(AdViewsTest, ARewardedVideoWatchedToTheEndPaysThenCloses) {
  network.Rewarded().Load("video");
  frames(1);
  network.Rewarded().Show();
  // 180 frames are three seconds on paper; one more keeps a rounding error in the summed frame
  // times from leaving the video just short of its end.
  frames(181);
  EXPECT_EQ(countdown(), "Reward earned");
  EXPECT_FALSE(SdkTest::IsShown(world, "AdSkipBtn"));
  EXPECT_EQ(overlay->ProgressFill->FillAmount(), 1);
  ASSERT_TRUE(SdkTest::Click(world, "AdCloseBtn"));
  // Nothing was taken earlier in this test, so the list runs from the load to the close and checks
  // the order too: the reward comes before the closing.
  EXPECT_EQ(recorder.Take(),
            (Events{"video loaded", "video opening", "video started", "video rewarded", "video closed"}));
}

TEST_F(AdViewsTest, TheFullScreenAdTakesThePressesMeantForTheGame) {
  Engine::GameObject* canvas = world.CreateObject("GameCanvas");
  canvas->AddComponent<Engine::Canvas>();
  canvas->AddComponent<Engine::UIRect>()->Fill();
  Engine::GameObject* play = world.CreateObject("GameBtn", canvas);
  // Large enough to lie beneath the ad, so a press on it would count if the ad let it through.
  play->AddComponent<Engine::UIRect>()->SizeDelta = {1000, 1800};
  play->AddComponent<Engine::Image>();
  int presses = 0;
  play->AddComponent<Engine::Button>()->OnClick.Add([&] { ++presses; });
  interstitial->Load();
  frames(1);
  interstitial->Show();
  frames(1);
  // The result is ignored on purpose: what matters is that the game's own handler did not run.
  SdkTest::Click(world, "GameBtn");
  EXPECT_EQ(presses, 0);
}

}  // namespace
