// The ad stand-in: loads that take their time and find an ad or fail at the set rates,
// full-screen ads a person closes or watches, events only from the main loop's tick.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "ad_events_recorder.h"
#include "stand_ins/ads/simulated_ad_network.h"

namespace {

using Events = std::vector<std::string>;
// The step nearly all tests tick by; the expected frame counts follow from it, such as 30 for half
// a second.
constexpr double kFrame = 1.0 / 60.0;

// Holds one simulated network, its handles and a recorder that writes down their events as text. A
// test calls make first, asks the handles for something, ticks the network, then takes the events
// and compares them with the expected list. Taking them empties the recorder, so each comparison
// covers only what happened since the last one.
class AdNetworkTest : public ::testing::Test {
 protected:
  // May be called again within a test: the new network replaces the old one, and the handles and
  // listeners are set up anew on it. The recorder itself stays, so events not yet taken would mix
  // with the new network's.
  void make(Sdk::AdSettings settings, uint64_t seed = 1) {
    network = std::make_unique<Sdk::SimulatedAdNetwork>(settings, seed);
    network->Initialize("app");
    banner = network->CreateBanner("banner-unit", Sdk::AdPosition::Bottom);
    interstitial = network->CreateInterstitial("interstitial-unit");
    recorder.Listen(*banner);
    recorder.Listen(*interstitial);
    recorder.Listen(network->Rewarded());
  }
  // Frames of 1/60 s until `seconds` have passed; returns how many.
  int run(double seconds) {
    // Rounded, not cut off, because a division such as 0.5 / kFrame may come out a hair under 30
    // and would then lose a frame.
    int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) network->Tick(kFrame);
    return frames;
  }
  // Frames until the recorder has heard something, at most `limit`.
  int framesUntilEvent(int limit = 6000) {
    // Counting starts at 1, so an answer on the very first tick gives 1. The recorder must be
    // empty beforehand, or the first tick seems to have brought the old event.
    for (int i = 1; i <= limit; ++i) {
      network->Tick(kFrame);
      if (!recorder.Events.empty()) return i;
    }
    // No event came within the limit; tests use this to show that nothing more follows.
    return -1;
  }
  // Waits one frame beyond the latency, so even a latency of 0 gets its one tick, then drops the
  // events so that the caller starts with an empty recorder. Needs make to have been called. A
  // failed ASSERT in here leaves only this helper, and the test goes on.
  void loadVideo() {
    network->Rewarded().Load("video-unit");
    run(network->Settings().Latency + kFrame);
    ASSERT_TRUE(network->Rewarded().IsLoaded());
    recorder.Take();
  }

  std::unique_ptr<Sdk::SimulatedAdNetwork> network;
  Sdk::BannerAd* banner = nullptr;
  Sdk::InterstitialAd* interstitial = nullptr;
  SdkTest::AdEventsRecorder recorder;
};

TEST_F(AdNetworkTest, ALoadAnswersAfterTheLatencyAndNeverInsideTheCall) {
  struct Case {
    double latency;
    int frames;  // the answer comes on this tick
  };
  // At 60 frames a second, 0.5 s is 30 ticks and 2 s is 120. A latency of 0 still takes one tick,
  // since Load itself reports nothing.
  for (Case c : {Case{0, 1}, Case{0.5, 30}, Case{2, 120}}) {
    SCOPED_TRACE(c.latency);
    recorder.Events.clear();
    make({.Latency = c.latency});
    interstitial->Load();
    EXPECT_TRUE(recorder.Events.empty());
    EXPECT_FALSE(interstitial->IsLoaded());
    EXPECT_EQ(framesUntilEvent(), c.frames);
    EXPECT_EQ(recorder.Take(), Events{"interstitial loaded"});
    EXPECT_TRUE(interstitial->IsLoaded());
  }
}

TEST_F(AdNetworkTest, FillAndFailureRatesDecideTheOutcome) {
  struct Case {
    double fill, fail;
    std::string event;
  };
  // Rates of exactly 0 and 1 fix the outcome whatever the random stream gives. The last case has
  // both at 1 and shows that failure wins over fill.
  for (const Case& c : {Case{1, 0, "interstitial loaded"}, Case{0, 0, "interstitial failed: No fill."},
                        Case{1, 1, "interstitial failed: Network error."}}) {
    SCOPED_TRACE(c.event);
    make({.Fill = c.fill, .Latency = 0, .Fail = c.fail});
    for (int i = 0; i < 20; ++i) {
      interstitial->Load();
      network->Tick(kFrame);
      ASSERT_EQ(recorder.Take(), Events{c.event});
      // A loaded ad is used up here, so that each pass asks for a fresh one. Close refuses until
      // the countdown has run, hence the six seconds of ticks before it.
      if (interstitial->IsLoaded()) {
        interstitial->Show();
        run(6);
        network->Close();
        network->Tick(kFrame);
        recorder.Take();
      }
    }
  }
}

TEST_F(AdNetworkTest, ARateIsMetOverManyLoadsAndTheSameSeedGivesTheSameRun) {
  auto outcomes = [&](uint64_t seed) {
    make({.Fill = 0.7, .Latency = 0, .Fail = 0.1}, seed);
    std::string seen;
    for (int i = 0; i < 2000; ++i) {
      network->Rewarded().Load("video-unit");
      network->Tick(kFrame);
      const Events events = recorder.Take();
      // One letter per load: L for loaded, N for no fill, E for an error. If the tick brought no
      // event, at(0) throws and the test fails.
      seen += events.at(0) == "video loaded" ? 'L' : events.at(0) == "video failed: No fill." ? 'N' : 'E';
      if (network->Rewarded().IsLoaded()) {
        network->Rewarded().Show();
        // Skipping at once saves playing 2000 videos; the tick after it delivers the show's
        // events, which are thrown away so they are not read as the next load's answer.
        network->Skip();
        network->Tick(kFrame);
        recorder.Take();
      }
    }
    return seen;
  };
  const std::string first = outcomes(7);
  // The whole string of 2000 letters is compared, so the order of outcomes must repeat and not
  // just their totals.
  EXPECT_EQ(outcomes(7), first);
  EXPECT_NE(outcomes(8), first);
  const double loaded = std::count(first.begin(), first.end(), 'L') / 2000.0;
  const double errors = std::count(first.begin(), first.end(), 'E') / 2000.0;
  // Fill matters only for loads that did not fail: 0.9 of them get that far and 0.7 of those find
  // an ad, which makes 0.63. The margin is over three standard deviations for 2000 loads (about
  // 0.011 each).
  EXPECT_NEAR(loaded, 0.9 * 0.7, 0.04);
  EXPECT_NEAR(errors, 0.1, 0.03);
}

TEST_F(AdNetworkTest, BeforeInitialisationEveryLoadFails) {
  // Built without make, which would call Initialize. The banner and interstitial pointers stay
  // null in this test.
  network = std::make_unique<Sdk::SimulatedAdNetwork>(Sdk::AdSettings{.Latency = 0});
  recorder.Listen(network->Rewarded());
  network->Rewarded().Load("video-unit");
  network->Tick(kFrame);
  EXPECT_EQ(recorder.Take(), Events{"video failed: The ad network has not been initialised."});
}

TEST_F(AdNetworkTest, ALoadWhileOneIsUnderWayIsCountedButChangesNothing) {
  make({.Latency = 1});
  network->Rewarded().Load("video-unit");
  run(0.5);
  network->Rewarded().Load("other-unit");
  EXPECT_EQ(network->LoadRequestCount(Sdk::AdKind::Rewarded), 2);
  EXPECT_EQ(network->LastRequestedUnit(Sdk::AdKind::Rewarded), "other-unit");
  // Half of the 60 frames had passed at the second call, so 30 are left; a restarted load would
  // have taken 60.
  EXPECT_EQ(framesUntilEvent(), 30) << "the first load keeps its time";
  EXPECT_EQ(recorder.Take(), Events{"video loaded"});
  // 120 frames are two seconds, long enough for the second request's own one-second load to have
  // answered had it been queued.
  EXPECT_EQ(framesUntilEvent(120), -1) << "and answers once";
}

TEST_F(AdNetworkTest, AnInterstitialClosesOnlyAfterItsCountdown) {
  make({.Latency = 0, .InterstitialSeconds = 3});
  EXPECT_FALSE(network->Close()) << "nothing is on screen";
  interstitial->Load();
  network->Tick(kFrame);
  recorder.Take();
  interstitial->Show();
  EXPECT_FALSE(interstitial->IsLoaded()) << "an ad is shown once";
  // This tick both reports the opening and counts as the countdown's first frame, which is why 3 s
  // less one frame is left below.
  network->Tick(kFrame);
  EXPECT_EQ(recorder.Take(), Events{"interstitial opening"});

  Sdk::AdShowing showing = network->Showing();
  EXPECT_EQ(showing.Kind, Sdk::AdKind::Interstitial);
  EXPECT_NEAR(showing.SecondsLeft, 3 - kFrame, 1e-9);
  EXPECT_FALSE(showing.CanClose);
  EXPECT_FALSE(network->Close());
  EXPECT_FALSE(network->Skip()) << "an interstitial cannot be skipped";
  // The countdown is 180 frames. One has passed and this runs 178 more, so the ad is one frame
  // short of closable, and the single tick below is the 180th.
  run(3 - 2 * kFrame);
  EXPECT_FALSE(network->Showing().CanClose);
  network->Tick(kFrame);
  EXPECT_TRUE(network->Showing().CanClose);
  // Compared exactly: no rounding remainder of the many small steps may show once the ad can be
  // closed.
  EXPECT_EQ(network->Showing().SecondsLeft, 0);

  EXPECT_TRUE(network->Close());
  EXPECT_TRUE(recorder.Events.empty()) << "closed is reported on the next tick";
  network->Tick(kFrame);
  EXPECT_EQ(recorder.Take(), Events{"interstitial closed"});
  EXPECT_EQ(network->Showing().Kind, Sdk::AdKind::None);
}

TEST_F(AdNetworkTest, ARewardedVideoPaysOnlyWhenWatchedToItsEnd) {
  make({.Latency = 0, .VideoSeconds = 4});
  loadVideo();
  network->Rewarded().Show();
  // 120 of the video's 240 frames, hence a progress of 0.5 and two seconds left.
  run(2);
  EXPECT_EQ(recorder.Take(), (Events{"video opening", "video started"}));
  Sdk::AdShowing showing = network->Showing();
  EXPECT_EQ(showing.Kind, Sdk::AdKind::Rewarded);
  EXPECT_NEAR(showing.Progress, 0.5, 1e-9);
  EXPECT_NEAR(showing.SecondsLeft, 2, 1e-9);
  EXPECT_TRUE(showing.CanSkip);
  EXPECT_FALSE(showing.CanClose);
  EXPECT_FALSE(network->Close()) << "the close button comes at the end";

  EXPECT_TRUE(network->Skip());
  network->Tick(kFrame);
  // The list is compared whole, so a "video rewarded" beside the closing would fail here: skipping
  // pays nothing.
  EXPECT_EQ(recorder.Take(), Events{"video closed"});

  loadVideo();
  network->Rewarded().Show();
  // 239 of 240 frames: the reward must not come one frame early. The next tick finishes the video.
  run(4 - kFrame);
  EXPECT_EQ(recorder.Take(), (Events{"video opening", "video started"}));
  network->Tick(kFrame);
  EXPECT_EQ(recorder.Take(), Events{"video rewarded"}) << "the reward comes as the video ends";
  EXPECT_TRUE(network->Showing().CanClose);
  EXPECT_FALSE(network->Skip()) << "nothing left to skip";
  EXPECT_TRUE(network->Close());
  network->Tick(kFrame);
  EXPECT_EQ(recorder.Take(), Events{"video closed"});
}

TEST_F(AdNetworkTest, ShowDoesNothingUnlessLoadedAndOneFullScreenAdAtATime) {
  make({.Latency = 0});
  // Nothing has been loaded, so both calls must be dropped, not kept for later; the tick below
  // would bring out any event they raised.
  network->Rewarded().Show();
  interstitial->Show();
  network->Tick(kFrame);
  EXPECT_TRUE(recorder.Take().empty());
  EXPECT_EQ(network->Showing().Kind, Sdk::AdKind::None);

  loadVideo();
  interstitial->Load();
  network->Tick(kFrame);
  recorder.Take();
  network->Rewarded().Show();
  // The video already holds the screen. This call is ignored without using up the loaded
  // interstitial, as the last check shows.
  interstitial->Show();
  network->Tick(kFrame);
  EXPECT_EQ(recorder.Take(), (Events{"video opening", "video started"}));
  EXPECT_TRUE(interstitial->IsLoaded()) << "still waiting for its turn";
}

TEST_F(AdNetworkTest, TheBannerShowsOnceLoadedAndCanBeHiddenOrDestroyed) {
  make({.Latency = 0.25});
  EXPECT_EQ(network->Showing().Kind, Sdk::AdKind::None);
  banner->Load();
  run(0.25);
  EXPECT_EQ(recorder.Take(), Events{"banner loaded"});
  // The banner appears by loading alone, with no call to Show, unlike the full-screen ads.
  EXPECT_EQ(network->Showing().Kind, Sdk::AdKind::Banner);
  EXPECT_EQ(network->BannerPosition(), Sdk::AdPosition::Bottom);

  banner->Hide();
  // Hiding takes effect at once, without a tick between.
  EXPECT_EQ(network->Showing().Kind, Sdk::AdKind::None);
  banner->Show();
  EXPECT_TRUE(network->Showing().BannerVisible);

  // New settings apply to a network already in use; a fill of 0 makes the next banner load fail
  // for certain.
  ASSERT_TRUE(network->SetSettings({.Fill = 0, .Latency = 0}).Ok());
  banner->Load();
  network->Tick(kFrame);
  EXPECT_EQ(recorder.Take(), Events{"banner failed: No fill."});
  EXPECT_TRUE(network->Showing().BannerVisible) << "a failed refresh keeps the ad it had";

  banner->Destroy();
  banner->Load();
  network->Tick(kFrame);
  // A destroyed banner reports neither success nor failure when asked to load.
  EXPECT_TRUE(recorder.Take().empty());
  EXPECT_EQ(network->Showing().Kind, Sdk::AdKind::None);
}

TEST_F(AdNetworkTest, EventsRaisedByAHandlerWaitForTheNextTick) {
  make({.Fill = 0, .Latency = 0});
  int failures = 0;
  network->Rewarded().OnAdFailedToLoad.Add([&](const std::string&) {
    ++failures;
    // With no latency and no fill, each request fails on a tick. Were this one answered in the
    // same tick, the handler would keep calling itself for ever.
    network->Rewarded().Load("video-unit");  // asks again at once, as the game's retry does
  });
  network->Rewarded().Load("video-unit");
  for (int tick = 1; tick <= 5; ++tick) {
    network->Tick(kFrame);
    // Exactly one failure per tick: three after the third, five after the fifth.
    EXPECT_EQ(failures, tick);
  }
}

TEST_F(AdNetworkTest, OutOfRangeSettingsAreRefusedWhole) {
  make({});
  const Sdk::AdSettings before = network->Settings();
  // The fill of 0.5 is fine by itself, but the failure rate of 2 is not, and neither may be
  // stored.
  EXPECT_FALSE(network->SetSettings({.Fill = 0.5, .Fail = 2}).Ok());
  EXPECT_EQ(network->Settings(), before);
  EXPECT_TRUE(network->SetSettings({.Fill = 0.5}).Ok());
  EXPECT_EQ(network->Settings().Fill, 0.5);
}

// A network with the game's three handles, its events written down.
struct AdsWithHandles {
  // Each instance makes the same handles in the same order, so a state saved from one fits
  // another.
  explicit AdsWithHandles(Sdk::AdSettings settings) : network(settings, 7) {
    network.Initialize("app");
    banner = network.CreateBanner("banner-unit", Sdk::AdPosition::Bottom);
    interstitial = network.CreateInterstitial("interstitial-unit");
    recorder.Listen(*banner);
    recorder.Listen(*interstitial);
    recorder.Listen(network.Rewarded());
  }
  // One of the things a game does to its ads, by number.
  void Act(unsigned action, double seconds) {
    // Any number is accepted: the remainder picks one of nine actions, and `seconds` is used only
    // by the tick.
    switch (action % 9) {
      case 0:
        banner->Load();
        break;
      case 1:
        interstitial->Load();
        break;
      case 2:
        network.Rewarded().Load("video-unit");
        break;
      case 3:
        interstitial->Show();
        break;
      case 4:
        network.Rewarded().Show();
        break;
      case 5:
        // Close and Skip may well be refused here; that is part of the mix, and the answer is
        // ignored.
        network.Close();
        break;
      case 6:
        network.Skip();
        break;
      case 7:
        // Numbers that reach this case differ by 9, so both odd and even ones occur: 7 hides the
        // banner, 16 shows it.
        action % 2 ? banner->Hide() : banner->Show();
        break;
      default:
        network.Tick(seconds);
        break;
    }
  }
  Sdk::SimulatedAdNetwork network;
  Sdk::BannerAd* banner = nullptr;
  Sdk::InterstitialAd* interstitial = nullptr;
  SdkTest::AdEventsRecorder recorder;
};

// Times are compared exactly, not nearly: a restored network must not drift from its original by
// even a rounding error.
bool operator==(const Sdk::AdShowing& a, const Sdk::AdShowing& b) {
  return a.Kind == b.Kind && a.BannerVisible == b.BannerVisible && a.SecondsLeft == b.SecondsLeft &&
         a.Progress == b.Progress && a.CanClose == b.CanClose && a.CanSkip == b.CanSkip;
}

// A network given another's saved state goes on exactly as that one does,
// whatever it was doing as it was saved: loads under way, an ad on screen,
// events waiting for the tick, the random stream's place.
TEST(AdNetworkState, ANetworkGivenAnothersStateGoesOnAsItDoes) {
  const Sdk::AdSettings settings{
      .Fill = 0.6, .Latency = 0.3, .Fail = 0.15, .VideoSeconds = 1, .InterstitialSeconds = 0.5};
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    AdsWithHandles original(settings);
    // Up to 199 random actions bring the network into some arbitrary state before it is saved.
    // Ticks run from 0 to 29 frames, so one can be longer than the 0.3 s latency.
    for (unsigned step = random() % 200; step > 0; --step) original.Act(random(), (random() % 30) * kFrame);
    AdsWithHandles copy(settings);
    const std::string state = original.network.SaveState();
    ASSERT_TRUE(copy.network.RestoreState(state)) << state;
    EXPECT_EQ(copy.network.SaveState(), state);
    // The original has heard events from before the save, the copy none. Dropping them lets the
    // two lists be compared from here on, and as neither is emptied again, each step compares
    // everything since.
    original.recorder.Take();
    for (int step = 0; step < 300; ++step) {
      // Drawn once into variables, so that both networks get the very same action and time.
      const unsigned action = random();
      const double seconds = (random() % 30) * kFrame;
      original.Act(action, seconds);
      copy.Act(action, seconds);
      ASSERT_EQ(copy.recorder.Events, original.recorder.Events) << "step " << step;
      ASSERT_TRUE(copy.network.Showing() == original.network.Showing()) << "step " << step;
      ASSERT_TRUE(copy.interstitial->IsLoaded() == original.interstitial->IsLoaded()) << "step " << step;
      ASSERT_TRUE(copy.network.Rewarded().IsLoaded() == original.network.Rewarded().IsLoaded()) << "step " << step;
    }
  }
}

// A state that does not read, or was saved from a network with other handles,
// is refused and changes nothing.
TEST(AdNetworkState, AStateThatDoesNotFitIsRefusedAndChangesNothing) {
  AdsWithHandles saved({});
  saved.network.Rewarded().Load("video-unit");
  saved.network.Tick(kFrame);
  const std::string good = saved.network.SaveState();
  Sdk::SimulatedAdNetwork noHandles({}, 7);
  EXPECT_FALSE(noHandles.RestoreState(good));  // saved with three handles
  // In turn: nothing, a tag alone, another tag before good contents, one value too many, the last
  // two characters cut off, and a stray word at the end.
  const std::string unfit[] = {
      "", "ads1", "ads2" + good.substr(4), good + " 0", good.substr(0, good.size() - 2), good + " x",
  };
  for (const std::string& state : unfit) {
    SCOPED_TRACE(state);
    AdsWithHandles fresh({});
    // The saved text stands for the network's whole state, so a restore that stopped halfway after
    // changing something would show up as a difference.
    const std::string before = fresh.network.SaveState();
    EXPECT_FALSE(fresh.network.RestoreState(state));
    EXPECT_EQ(fresh.network.SaveState(), before);
  }
  // A phase, an event or a failure past the known ones.
  AdsWithHandles fresh({});
  std::string outOfRange = fresh.network.SaveState();
  // The first handle's phase follows the random state, the flag and the count.
  std::size_t at = 0;
  // Each pass moves just past the next space, so five passes end at the start of the sixth word. A
  // change to the saved layout before that word has to be followed here.
  for (int word = 0; word < 5; ++word) at = outOfRange.find(' ', at) + 1;
  // Replaces a single character, which relies on the phase being written as one digit.
  outOfRange.replace(at, 1, "9");
  EXPECT_FALSE(fresh.network.RestoreState(outOfRange)) << outOfRange;
}

}  // namespace
