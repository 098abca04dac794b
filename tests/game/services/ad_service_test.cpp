// The ad service over the ad stand-in, driven by the engine's frame loop: what it asks
// the network for and when, its retries, and the events it passes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/services/ad_service.h"
#include "stand_ins/ads/simulated_ad_network.h"
#include "stand_ins/support/service_pump.h"
#include "tests/support/log_lines.h"

namespace {

using Sdk::AdKind;
using Events = std::vector<std::string>;
// One step of the frame loop; a second of test time is 60 of them.
constexpr double kFrame = 1.0 / 60.0;

// Each identifier differs by platform and by kind, so a mixed-up one shows in the assertions. The
// tests expect the Android set.
Vesk::GameData Config() {
  Vesk::GameData data;
  data.Android = {"android-app", "android-banner", "android-interstitial", "android-video"};
  data.iOS = {"ios-app", "ios-banner", "ios-interstitial", "ios-video"};
  return data;
}

// Counts lines since the log was last cleared, so a test that wants only recent lines clears it
// first.
int LogCount(const std::string& text) { return static_cast<int>(TestSupport::LogLinesSaying(text)); }

class AdServiceTest : public ::testing::Test {
 protected:
  AdServiceTest() {
    // The log is shared by the whole process; lines left by an earlier test would add to the
    // counts.
    Engine::Log::Clear();
    Engine::Log::SetEcho(false);
    // The network is driven by a component in the world, so loads, videos and latencies move on
    // only as frames run.
    world.CreateObject("Services")->AddComponent<Sdk::ServicePump>()->Services = {&network};
    // The service is built but not initialised; tests that need it running call start.
    ads = std::make_unique<Vesk::AdService>(network);
  }
  ~AdServiceTest() override { Engine::Log::SetEcho(true); }

  void start(Sdk::AdSettings settings) {
    // The settings go in before Init, whose own first requests then already run under them.
    ASSERT_TRUE(network.SetSettings(settings).Ok());
    init = world.Routines().Start(ads->Init(Config()), nullptr);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  // Adding 0.5 rounds to the nearest frame: 3 seconds give 180 even if the division lands just
  // below it, where plain truncation would give 179.
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
  int requests(AdKind kind) const { return network.LoadRequestCount(kind); }
  // Records events in the order they arrive. The close entries also note how many requests had
  // been made by then, which shows whether the next load was asked for before or after the
  // listeners ran.
  void listen() {
    ads->OnRewarded.Add([this](const Sdk::AdReward&) { heard.push_back("rewarded"); });
    ads->OnRewardAdClosed.Add(
        [this] { heard.push_back("video closed after " + std::to_string(requests(AdKind::Rewarded)) + " requests"); });
    ads->OnRewardAdLoaded.Add([this] { heard.push_back("video loaded"); });
    ads->OnInterstitialAdClosed.Add([this] {
      heard.push_back("interstitial closed after " + std::to_string(requests(AdKind::Interstitial)) + " requests");
    });
  }

  Engine::World world;
  Sdk::SimulatedAdNetwork network;
  // Declared after the network it is built on, so it is destroyed first. The pointer also lets a
  // test end the service early while the network lives on.
  std::unique_ptr<Vesk::AdService> ads;
  Engine::RoutineHandle init;
  Events heard;
};

TEST_F(AdServiceTest, StartUpUsesTheConfiguredIdentifiersAndEndsWithTheFrame) {
  start({});
  // No frame has run yet: the set-up and the three requests happen in the part of Init that runs
  // as soon as the routine starts.
  EXPECT_TRUE(network.IsInitialized());
  EXPECT_EQ(network.AppId(), "android-app");
  EXPECT_EQ(network.LastRequestedUnit(AdKind::Banner), "android-banner");
  EXPECT_EQ(network.LastRequestedUnit(AdKind::Interstitial), "android-interstitial");
  EXPECT_EQ(network.LastRequestedUnit(AdKind::Rewarded), "android-video");
  for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) EXPECT_EQ(requests(kind), 1);
  EXPECT_EQ(LogCount("Request video reward"), 1);
  EXPECT_TRUE(init.IsRunning());
  frames(1);
  EXPECT_FALSE(init.IsRunning()) << "ends at the end of the first frame";

  world.Routines().Start(ads->Init(Config()), nullptr);
  frames(1);
  EXPECT_EQ(requests(AdKind::Banner), 1) << "a second start-up makes no second banner";
}

TEST_F(AdServiceTest, TheParameterlessStartUpWaitsAFrameAndSetsNothingUp) {
  auto handle = world.Routines().Start(ads->Init(), nullptr);
  EXPECT_TRUE(handle.IsRunning());
  frames(1);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_FALSE(network.IsInitialized());
  EXPECT_EQ(requests(AdKind::Banner) + requests(AdKind::Interstitial) + requests(AdKind::Rewarded), 0);
}

TEST_F(AdServiceTest, BeforeStartUpEveryCallIsHarmless) {
  ads->PreloadRewardAd();
  ads->PreloadInterstitial();
  ads->ShowInterstitial();
  ads->ShowReward([](bool) {});
  ads->ShowBanner();
  ads->HideBanner();
  ads->Destroy();
  EXPECT_FALSE(ads->IsVideoReward());
  EXPECT_FALSE(ads->IsInterstitialLoaded());
  EXPECT_FALSE(ads->IsRewardLoaded());
  // IsVideoReward asks for a video when none is loaded, but before start-up even that must not
  // reach the network.
  EXPECT_EQ(requests(AdKind::Rewarded), 0);
}

TEST_F(AdServiceTest, FailedBannerAndVideoLoadsAreRetriedFiveTimesInARow) {
  // With every load failing and no latency, the first request and its five retries make 6; 30
  // frames leave ample time for a seventh to show up.
  start({.Latency = 0, .Fail = 1});
  frames(30);
  EXPECT_EQ(requests(AdKind::Banner), 6);
  EXPECT_EQ(requests(AdKind::Rewarded), 6);
  EXPECT_EQ(requests(AdKind::Interstitial), 1) << "interstitial failures are not retried";
  EXPECT_EQ(LogCount("banner load failed."), 6);
  EXPECT_EQ(LogCount("HandleRewardBasedVideoFailedToLoad()"), 6);
  EXPECT_EQ(ads->BannerRetriesLeft(), 0);
  EXPECT_EQ(ads->RewardRetriesLeft(), 0);

  ads->PreloadRewardAd();  // as the one-more-chance popup does
  frames(10);
  // The counter is already at 0, so this request, the seventh, fails without being followed by
  // another.
  EXPECT_EQ(requests(AdKind::Rewarded), 7) << "the spent counter is shared: no retry";

  ASSERT_TRUE(network.SetSettings({.Latency = 0}).Ok());
  listen();
  ads->PreloadRewardAd();
  frames(1);
  EXPECT_EQ(heard, Events{"video loaded"});
  EXPECT_EQ(ads->RewardRetriesLeft(), 5) << "a success refills the retries";
  EXPECT_EQ(LogCount("HandleRewardBasedVideoLoaded()"), 1);
}

TEST_F(AdServiceTest, ABannerSuccessInBetweenRefillsItsRetries) {
  start({.Latency = 0, .Fail = 1});
  frames(2);
  // One request at start-up and one retry in each of the two frames make 3, which leaves 5 - 2 = 3
  // retries.
  EXPECT_EQ(requests(AdKind::Banner), 3);
  EXPECT_EQ(ads->BannerRetriesLeft(), 3);
  ASSERT_TRUE(network.SetSettings({.Latency = 0}).Ok());
  frames(2);
  EXPECT_EQ(LogCount("banner load success."), 1);
  EXPECT_EQ(ads->BannerRetriesLeft(), 5);
  EXPECT_EQ(network.Showing().Kind, AdKind::Banner) << "the banner shows itself once loaded";
  // Hiding keeps the loaded banner: ShowBanner brings it back with no frame in between for a new
  // load.
  ads->HideBanner();
  EXPECT_EQ(network.Showing().Kind, AdKind::None);
  ads->ShowBanner();
  EXPECT_EQ(network.Showing().Kind, AdKind::Banner);
}

TEST_F(AdServiceTest, AVideoWatchedToTheEndRewardsThenClosesThenLoadsTheNext) {
  start({.Latency = 0, .VideoSeconds = 3});
  listen();
  frames(1);
  ASSERT_EQ(heard, Events{"video loaded"});
  bool called = false;
  ads->ShowReward([&](bool) { called = true; });
  EXPECT_EQ(LogCount("Show Video Reward"), 1);
  // Runs the video for its full length; Close is then accepted, whereas the early exit in the next
  // test goes through Skip.
  seconds(3);
  EXPECT_TRUE(network.Close());
  frames(2);
  // The close is heard while the count is still 1 and the total ends at 2, so the service tells
  // its listeners first and asks for the next video afterwards.
  EXPECT_EQ(heard, (Events{"video loaded", "rewarded", "video closed after 1 requests", "video loaded"}));
  EXPECT_EQ(requests(AdKind::Rewarded), 2);
  EXPECT_FALSE(called) << "the outcome comes only through the events";
}

TEST_F(AdServiceTest, AVideoClosedEarlyClosesWithoutReward) {
  start({.Latency = 0, .VideoSeconds = 3});
  frames(1);
  // Listens only after the first video has loaded, so that load is not in the list.
  listen();
  ads->ShowReward([](bool) {});
  // A tenth of a second short of the 3 that would earn the reward.
  seconds(2.9);
  EXPECT_TRUE(network.Skip());
  frames(1);
  EXPECT_EQ(heard, (Events{"video closed after 1 requests"}));
}

TEST_F(AdServiceTest, ShowRewardWithNoVideoShowsNothingAndAsksForNothing) {
  // The answer takes 5 seconds, so after one frame there is still no video; the single request
  // counted below is the one from start-up.
  start({.Latency = 5});
  frames(1);
  ads->ShowReward([](bool) {});
  frames(1);
  EXPECT_EQ(network.Showing().Kind, AdKind::None);
  EXPECT_EQ(requests(AdKind::Rewarded), 1);
  EXPECT_EQ(LogCount("Show Video Reward"), 0);
}

TEST_F(AdServiceTest, IsVideoRewardAsksForAVideoEachTimeNoneIsLoaded) {
  // An empty answer uses up retries like a failure does: 1 + 5 = 6 requests, and none left to blur
  // the counts that follow.
  start({.Fill = 0, .Latency = 0});
  frames(30);
  ASSERT_EQ(requests(AdKind::Rewarded), 6);
  ASSERT_TRUE(network.SetSettings({.Latency = 10}).Ok());
  // This question has a side effect: with nothing loaded each call sends a request, even while
  // another is pending, so the count goes from 6 to 7 and then 8.
  EXPECT_FALSE(ads->IsVideoReward());
  EXPECT_EQ(requests(AdKind::Rewarded), 7);
  EXPECT_FALSE(ads->IsVideoReward()) << "still loading";
  EXPECT_EQ(requests(AdKind::Rewarded), 8);
  seconds(10);
  EXPECT_TRUE(ads->IsVideoReward());
  EXPECT_EQ(requests(AdKind::Rewarded), 8) << "nothing asked once loaded";
  ads->PreloadRewardAd();
  EXPECT_EQ(requests(AdKind::Rewarded), 8);
}

TEST_F(AdServiceTest, AClosedInterstitialIsPassedOnThenLoadedAgain) {
  start({.Latency = 0, .InterstitialSeconds = 2});
  frames(1);
  listen();
  ASSERT_TRUE(ads->IsInterstitialLoaded());
  ads->ShowInterstitial();
  frames(1);
  EXPECT_EQ(network.Showing().Kind, AdKind::Interstitial);
  // Showing an interstitial uses it up; the next one is asked for only after the close.
  EXPECT_FALSE(ads->IsInterstitialLoaded());
  ads->ShowInterstitial();  // not loaded: nothing
  seconds(2);
  ASSERT_TRUE(network.Close());
  frames(2);
  EXPECT_EQ(heard, Events{"interstitial closed after 1 requests"});
  EXPECT_EQ(requests(AdKind::Interstitial), 2);
  EXPECT_TRUE(ads->IsInterstitialLoaded());
}

TEST_F(AdServiceTest, RequestVideoAdsWaitsTwoSecondsOfGameTime) {
  start({.Latency = 0, .VideoSeconds = 1});
  frames(1);
  // Frames still run with the time scale at 0, so only a wait on game time holds the video back.
  world.Time().SetTimeScale(0);
  world.Routines().Start(ads->RequestVideoAds([](bool) {}), nullptr);
  seconds(5);
  EXPECT_EQ(network.Showing().Kind, AdKind::Banner) << "the game clock stands still";
  world.Time().SetTimeScale(1);
  // Two frames short of the wait: 118 of 120 have passed and the banner is still up. The three
  // frames below carry it past the mark.
  seconds(2 - 2 * kFrame);
  EXPECT_EQ(network.Showing().Kind, AdKind::Banner);
  frames(3);
  EXPECT_EQ(network.Showing().Kind, AdKind::Rewarded);

  seconds(1);
  network.Close();
  // With no ads to give and a latency of 30 seconds, no video can arrive during the second wait.
  ASSERT_TRUE(network.SetSettings({.Fill = 0, .Latency = 30}).Ok());
  frames(1);
  // Cleared after the frame that handles the close, so the request made for the next video is not
  // counted with the one RequestVideoAds makes.
  Engine::Log::Clear();
  world.Routines().Start(ads->RequestVideoAds([](bool) {}), nullptr);
  seconds(2.1);
  EXPECT_EQ(LogCount("Error! No Ads Avalible!"), 1);
  EXPECT_EQ(LogCount("Request video reward"), 1) << "asks for a video on the way";
}

TEST_F(AdServiceTest, DestroyTakesTheBannerAndTheInterstitialAway) {
  start({.Latency = 0});
  frames(1);
  ads->Destroy();
  EXPECT_EQ(network.Showing().Kind, AdKind::None);
  EXPECT_FALSE(ads->IsInterstitialLoaded());
  ads->ShowInterstitial();
  ads->PreloadInterstitial();
  frames(1);
  EXPECT_EQ(network.Showing().Kind, AdKind::None);
  EXPECT_TRUE(ads->IsVideoReward()) << "the rewarded video stays";
}

TEST_F(AdServiceTest, EventsAfterTheServiceIsGoneReachNobody) {
  start({.Latency = 0, .Fail = 1});
  // Requests are still pending when the service goes. It must have let go of the network's events
  // by then, or the failures would call into a destroyed object.
  ads.reset();
  frames(5);
  EXPECT_EQ(requests(AdKind::Banner), 1) << "nobody retries";
}

// Many players doing many things while the settings change under them: the service
// never shows two things at once, never pays for a video not watched to its end, and
// always asks for the next video once one closes.
TEST_F(AdServiceTest, RandomPlayKeepsTheRules) {
  // The world and the network are shared by all seeds while the service is new for each, so every
  // pass has to leave nothing on screen for the next.
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    ads = std::make_unique<Vesk::AdService>(network);
    // Seeding by the loop number makes a failing run repeatable; the trace names the seed.
    std::mt19937 random(seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    start({.Latency = 0});
    frames(1);

    int shown = 0, rewards = 0, closes = 0;
    bool rewardedThisShow = false;
    // -1 means no close is waiting to be checked. The comparison is made after the frame, because
    // the service sends the next request only once the listeners have run.
    int requestsAtClose = -1;
    ads->OnRewarded.Add([&](const Sdk::AdReward&) {
      const Sdk::AdShowing showing = network.Showing();
      EXPECT_EQ(showing.Kind, AdKind::Rewarded);
      EXPECT_DOUBLE_EQ(showing.Progress, 1.0) << "paid only at the end";
      EXPECT_FALSE(rewardedThisShow) << "paid once";
      rewardedThisShow = true;
      ++rewards;
    });
    ads->OnRewardAdClosed.Add([&] {
      EXPECT_NE(network.Showing().Kind, AdKind::Rewarded);
      ++closes;
      rewardedThisShow = false;
      requestsAtClose = requests(AdKind::Rewarded);
    });

    // 3000 frames are 50 seconds of play, and a chance of 0.01 comes up about 30 times in them.
    for (int step = 0; step < 3000; ++step) {
      if (chance(0.01)) {
        ASSERT_TRUE(network
                        .SetSettings({.Fill = chance(0.5) ? 1.0 : 0.3,
                                      .Latency = chance(0.5) ? 0.0 : 0.4,
                                      .Fail = chance(0.7) ? 0.0 : 0.5,
                                      .VideoSeconds = chance(0.5) ? 0.5 : 2.0,
                                      .InterstitialSeconds = 0.3})
                        .Ok());
      }
      // The order matters: IsVideoReward may send a request, so it comes last and runs on few
      // steps. Skipping steps where a video is already showing keeps the count of shows true for
      // the checks at the end.
      if (chance(0.02) && network.Showing().Kind != AdKind::Rewarded && ads->IsVideoReward()) {
        ads->ShowReward([](bool) { ADD_FAILURE() << "never called"; });
        ++shown;
      }
      if (chance(0.01)) ads->ShowInterstitial();
      if (chance(0.01)) ads->PreloadInterstitial();
      if (chance(0.02)) network.Close();
      if (chance(0.01)) network.Skip();
      frames(1);
      if (requestsAtClose >= 0) {
        EXPECT_GT(requests(AdKind::Rewarded), requestsAtClose) << "the next video is asked for at once";
        requestsAtClose = -1;
      }
      ASSERT_GE(ads->BannerRetriesLeft(), 0);
      ASSERT_GE(ads->RewardRetriesLeft(), 0);
      ASSERT_LE(ads->RewardRetriesLeft(), 5);
    }
    // One reward may be ahead of the closes, when the loop ends on a video that has paid but is
    // not closed yet.
    EXPECT_LE(rewards, closes + 1);
    EXPECT_LE(closes, shown);
    EXPECT_GT(closes, 0) << "the play reached the interesting part";
    // The handlers hold references to this pass's local variables, so the service goes before
    // Close and Skip clear away whatever is still showing.
    ads.reset();
    network.Close();
    network.Skip();
    frames(1);
  }
}

}  // namespace
