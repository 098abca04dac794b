// The connectivity watcher, frame by frame on the game clock: one poll every ten
// seconds of game time (strictly more than ten gathered), none while the time scale is
// 0, a fresh count after a pause or a focus change, and one announcement only.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/backend/reachability.h"
#include "engine/core/world.h"
#include "game/services/network_helper.h"

namespace {
using Engine::NetworkReachability;

// A power of two, so that 640 frames are exactly 10 s and the 641st is the first past it.
constexpr double kFrame = 1.0 / 64.0;
constexpr int kTenSeconds = 640;

class NetworkHelperTest : public ::testing::Test {
 protected:
  NetworkHelperTest() {
    NetworkHelper::ResetForTests();
    NetworkHelper::AttachPlatform(&device);
    watcher = world.CreateObject("NetworkHelper")->AddComponent<NetworkHelper>();
    watcher->AddCallbackNetWork([this](bool reachable) { heard.push_back({frame, reachable}); });
  }
  ~NetworkHelperTest() override {
    NetworkHelper::AttachPlatform(nullptr);
    NetworkHelper::ResetForTests();
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) {
      ++frame;
      world.Frame(kFrame);
    }
  }

  struct Heard {
    int frame;
    bool reachable;
    bool operator==(const Heard&) const = default;
  };
  Engine::World world;
  Engine::SwitchedReachability device;
  NetworkHelper* watcher = nullptr;
  std::vector<Heard> heard;
  int frame = 0;
};

TEST_F(NetworkHelperTest, OnlineFromTheStartIsAnnouncedOnceJustAfterTenSeconds) {
  device.SetReachable(true);
  run(kTenSeconds);
  EXPECT_TRUE(heard.empty()) << "ten seconds are not more than ten";
  EXPECT_EQ(device.Queries(), 0);
  EXPECT_FALSE(watcher->IsInternetAnnounced());

  run(1);
  EXPECT_EQ(heard, (std::vector<Heard>{{kTenSeconds + 1, true}}));
  EXPECT_TRUE(watcher->IsInternetAnnounced());

  run(5 * kTenSeconds);
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(device.Queries(), 1) << "polling stops once online";
  EXPECT_FLOAT_EQ(watcher->TimeDelay(), 0) << "and so does the count";
}

TEST_F(NetworkHelperTest, OfflineForTwentyFiveSecondsThePollAtThirtyAnnounces) {
  std::vector<int> queriesAt;
  for (int f = 1; f <= 4 * kTenSeconds; ++f) {
    if (f == 25 * 64) device.SetReachable(true);
    const int before = device.Queries();
    run(1);
    if (device.Queries() != before) queriesAt.push_back(f);
  }
  // Each poll starts the next count from zero, so they come every 641 frames.
  EXPECT_EQ(queriesAt, (std::vector<int>{641, 1282, 1923}));
  EXPECT_EQ(heard, (std::vector<Heard>{{1923, true}}));
}

TEST_F(NetworkHelperTest, NoPollWhileTheTimeScaleIsZero) {
  device.SetReachable(true);
  world.Time().SetTimeScale(0);
  run(4 * kTenSeconds);
  EXPECT_EQ(device.Queries(), 0);
  EXPECT_FLOAT_EQ(watcher->TimeDelay(), 0);

  world.Time().SetTimeScale(1);
  run(kTenSeconds);
  EXPECT_TRUE(heard.empty()) << "the count starts when the clock does";
  run(1);
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(NetworkHelperTest, APauseOrAFocusChangeStartsTheCountAgain) {
  for (int kind = 0; kind < 4; ++kind) {
    SCOPED_TRACE(kind);
    NetworkHelper::ResetForTests();
    Engine::World fresh;
    NetworkHelper* own = fresh.CreateObject("NetworkHelper")->AddComponent<NetworkHelper>();
    Engine::SwitchedReachability online;
    online.SetReachable(true);
    NetworkHelper::AttachPlatform(&online);
    for (int f = 0; f < 9 * 64; ++f) fresh.Frame(kFrame);
    if (kind == 0) fresh.SendApplicationPause(true);
    if (kind == 1) fresh.SendApplicationPause(false);
    if (kind == 2) fresh.SendApplicationFocus(false);
    if (kind == 3) fresh.SendApplicationFocus(true);
    EXPECT_FLOAT_EQ(own->TimeDelay(), 0);
    for (int f = 0; f < kTenSeconds; ++f) fresh.Frame(kFrame);
    EXPECT_EQ(online.Queries(), 0) << "no poll at 10 s";
    fresh.Frame(kFrame);
    EXPECT_EQ(online.Queries(), 1) << "a full interval after the change";
    NetworkHelper::AttachPlatform(&device);
  }
}

TEST_F(NetworkHelperTest, AfterTheAnnouncementNothingMoreIsHeard) {
  device.SetReachable(true);
  run(kTenSeconds + 1);
  ASSERT_EQ(heard.size(), 1u);
  std::vector<bool> late;
  watcher->AddCallbackNetWork([&](bool reachable) { late.push_back(reachable); });

  device.SetReachable(false);
  run(3 * kTenSeconds);
  const int queries = device.Queries();
  watcher->Check();
  EXPECT_EQ(device.Queries(), queries) << "a poll asks nothing once online";

  EXPECT_EQ(heard.size(), 1u) << "losing the connection is not announced";
  EXPECT_TRUE(late.empty()) << "no replay for a late listener";
  EXPECT_FALSE(NetworkHelper::IsInternet()) << "the direct question asks the device";
}

TEST_F(NetworkHelperTest, TheDirectQuestionIsTrueForAnyWayOnline) {
  struct Case {
    NetworkReachability answer;
    bool internet;
  };
  for (Case c :
       {Case{NetworkReachability::NotReachable, false}, Case{NetworkReachability::ReachableViaCarrierDataNetwork, true},
        Case{NetworkReachability::ReachableViaLocalAreaNetwork, true}}) {
    device.Set(c.answer);
    EXPECT_EQ(NetworkHelper::IsInternet(), c.internet) << Engine::ToString(c.answer);
  }
  NetworkHelper::AttachPlatform(nullptr);
  EXPECT_FALSE(NetworkHelper::IsInternet()) << "no device, no internet";
}

TEST_F(NetworkHelperTest, ListenersHearInTheOrderAddedUntilRemoved) {
  std::vector<int> order;
  Engine::SubscriptionId first = watcher->AddCallbackNetWork([&](bool) { order.push_back(1); });
  watcher->AddCallbackNetWork([&](bool) { order.push_back(2); });
  watcher->ChangeNetwork(true);
  watcher->RemoveCallbackNetwork(first);
  watcher->ChangeNetwork(false);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
}

TEST_F(NetworkHelperTest, OpenGameAnnouncesWhatTheDeviceSaysWhateverItIs) {
  watcher->OpenGame();
  device.SetReachable(true);
  watcher->OpenGame();
  EXPECT_EQ(heard, (std::vector<Heard>{{0, false}, {0, true}}));
  EXPECT_TRUE(watcher->IsInternetAnnounced());
}

// Random play: frames of uneven length, the time scale going to 0 and back, pauses, focus
// changes and the device going on and off line. Whatever the order, a poll only comes
// after more than ten seconds of game time since the last poll or interruption, no
// announcement but one of true, and none missed once the device has been online for a
// full interval without interruption.
TEST_F(NetworkHelperTest, RandomPlayKeepsThePollingRules) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    NetworkHelper::ResetForTests();
    Engine::World fresh;
    Engine::SwitchedReachability own;
    NetworkHelper::AttachPlatform(&own);
    NetworkHelper* helper = fresh.CreateObject("NetworkHelper")->AddComponent<NetworkHelper>();
    std::vector<bool> announced;
    helper->AddCallbackNetWork([&](bool reachable) { announced.push_back(reachable); });
    std::mt19937 random(seed);
    auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };

    double sinceCount = 0;  // game time since the last poll or interruption
    double onlineRun = 0;   // game time counted while the device has been online
    bool online = false;
    for (int step = 0; step < 6000 && announced.empty(); ++step) {
      if (chance(1)) own.SetReachable(online = !online);
      if (chance(1)) fresh.Time().SetTimeScale(fresh.Time().TimeScale() == 0 ? 1.0f : 0.0f);
      if (chance(1)) {
        chance(50) ? fresh.SendApplicationPause(chance(50)) : fresh.SendApplicationFocus(chance(50));
        sinceCount = 0;
        onlineRun = 0;
      }
      const int queries = own.Queries();
      fresh.Frame(1.0 / (30 + static_cast<double>(random() % 90)));
      const double delta = fresh.Time().DeltaTime();
      sinceCount += delta;
      onlineRun = online ? onlineRun + delta : 0;
      if (own.Queries() != queries) {
        ASSERT_GT(sinceCount, NetworkHelper::kPollInterval - 1e-3) << "a poll too early at step " << step;
        sinceCount = 0;
      }
      ASSERT_LE(sinceCount, NetworkHelper::kPollInterval + 0.04) << "a poll missed at step " << step;
      if (onlineRun > NetworkHelper::kPollInterval + 0.1) {
        ASSERT_FALSE(announced.empty()) << "online for a whole interval at step " << step;
      }
    }
    ASSERT_LE(announced.size(), 1u);
    if (announced.empty()) continue;
    EXPECT_TRUE(announced[0]);
    const int queries = own.Queries();
    own.SetReachable(false);
    for (int i = 0; i < 2000; ++i) fresh.Frame(1.0 / 60.0);
    EXPECT_EQ(own.Queries(), queries) << "no polling once announced";
    EXPECT_EQ(announced.size(), 1u);
  }
  NetworkHelper::AttachPlatform(&device);
}

}  // namespace
