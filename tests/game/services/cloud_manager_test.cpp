// The cloud manager through the engine: nothing before the connectivity watcher's
// announcement, then the dependency check, analytics switched on with the sign-up method
// and a login, one fetch with no cache, and each way a fetch can end handled as its
// answer says, with the decoded "configs" going to the listeners and the local copy.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/backend/device.h"
#include "engine/backend/reachability.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/files/stored_settings.h"
#include "game/services/cloud_manager.h"
#include "game/services/g.h"
#include "game/services/network_helper.h"
#include "game/services/profile_service.h"
#include "stand_ins/analytics/analytics.h"
#include "stand_ins/support/main_loop_queue.h"
#include "stand_ins/support/service_pump.h"
#include "support/started_services.h"

namespace {
using Engine::LogLevel;
using Sdk::FetchFailureReason;
using Sdk::LastFetchStatus;
using Sdk::TaskStatus;

// Runs a real CloudManager and NetworkHelper in an Engine::World, frame by frame, while doubles
// stand in for the remote configuration and the analytics. The watcher's announcement leads to a
// dependency check; its answer, one frame later, switches analytics on and sends the first fetch.
// A test then supplies the fetch's answer and runs another frame so that the manager handles it.
// Both components keep static state and static platform attachments, so these are reset around
// each test. Results are read from the listeners, the profile service and the engine's log.
constexpr double kFrame = 1.0 / 64.0;
// 640 frames of 1/64 second make exactly 10 seconds, with no rounding since 1/64 is exact in
// binary; the announcement falls on the frame after that.
constexpr int kUntilAnnounced = 641;
// The countAds of 4 differs from the 3 that a manager without a record reports, so CountAds()
// shows whether this text was taken. Leaving out some ids shows that they decode as empty strings.
const std::string kConfigs = R"({"versions": 7, "countAds": 4, "android": {"AppId": "app-7", "BannerId": "b"}})";

// A remote configuration whose every answer the test gives.
class ScriptedRemoteConfig final : public Sdk::RemoteConfig, public Sdk::Tickable {
 public:
  // Keeps the callback and returns without answering; the fetch stays open until the test calls
  // Answer. There is room for one callback, so a second fetch before an answer would replace the
  // first.
  void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskStatus)> done) override {
    Expirations.push_back(cacheExpirationSeconds);
    _done = std::move(done);
  }
  // Moves the fetched text into the active one, once per answer; with nothing fetched it returns
  // false and the earlier text stays active. GetString reads the active text, so a new answer is
  // invisible until this has run.
  bool ActivateFetched() override {
    if (!_fetched) return false;
    _active = *_fetched;
    _fetched.reset();
    return true;
  }
  std::string GetString(const std::string& key) const override { return key == "configs" ? _active : ""; }
  Sdk::ConfigInfo Info() const override { return _info; }
  void Tick(double) override { _due.Deliver(); }

  // The answer to the last fetch, delivered on the next tick.
  void Answer(TaskStatus status, LastFetchStatus last, FetchFailureReason reason = FetchFailureReason::Invalid,
              std::optional<std::string> configs = std::nullopt) {
    // The status, reason and text are all set before the callback is posted, because the manager
    // looks them up when the callback runs.
    _info.LastFetch = last;
    _info.FailureReason = reason;
    // A fixed moment, so that the throttled case can expect an exact log line.
    _info.ThrottledEndTime = std::chrono::sys_days{std::chrono::May / 1 / 2024} + std::chrono::hours(13);
    _fetched = std::move(configs);
    // Posting instead of calling keeps the answer out of the test's own call stack: it arrives
    // from Tick, during a frame. The test has to run a frame before it checks results.
    _due.Post([done = std::move(_done), status] { done(status); });
  }
  bool Asked() const { return static_cast<bool>(_done); }
  // Gets one entry per fetch, so its size is also the number of fetches made.
  std::vector<double> Expirations;

 private:
  std::function<void(TaskStatus)> _done;
  Sdk::ConfigInfo _info;
  // Holds a text that was fetched but not yet activated; an empty optional means there is nothing
  // to activate.
  std::optional<std::string> _fetched;
  std::string _active;
  Sdk::MainLoopQueue _due;
};

// Flattens the three kinds of call into one list of strings, so a single comparison checks names,
// values and the order between them.
class RecordingAnalytics final : public Sdk::Analytics {
 public:
  void SetAnalyticsCollectionEnabled(bool enabled) override { Calls.push_back(enabled ? "collect on" : "collect off"); }
  void SetUserProperty(const std::string& name, const std::string& value) override {
    Calls.push_back("property " + name + "=" + value);
  }
  void LogEvent(const std::string& name, const std::vector<Sdk::AnalyticsParameter>& parameters) override {
    std::string call = "event " + name + "(";
    for (size_t i = 0; i < parameters.size(); ++i) {
      call += (i ? "," : "") + parameters[i].Name + "=";
      std::visit(
          [&](const auto& v) {
            // Text is put in quotes and numbers go through std::to_string, so the two can be told
            // apart: a double 2.5 is written as 2.500000, an integer 5 as 5.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
              call += "'" + v + "'";
            else
              call += std::to_string(v);
          },
          parameters[i].Value);
    }
    Calls.push_back(call + ")");
  }
  std::vector<std::string> Calls;
};

class CloudManagerTest : public ::testing::Test {
 protected:
  CloudManagerTest() {
    // The services must be started before G::ProfileService() is asked for the profile service
    // below.
    services.emplace(world, settings, phone);
    // Cleared after the services have started, so that their start-up lines do not count in a
    // test.
    Engine::Log::Clear();
    // Static state left by an earlier test would otherwise carry over, such as a service that is
    // already initialised.
    NetworkHelper::ResetForTests();
    CloudManager::ResetForTests();
    profile = G::ProfileService();
    profile->AttachGameData(&datas);
    NetworkHelper::AttachPlatform(&device);
    CloudManager::AttachPlatform({&dependencies, &remote, &analytics});
    // The pump is given the two services whose answers arrive on a tick; the watcher and the
    // manager do not drive them themselves.
    world.CreateObject("Pump")->AddComponent<Sdk::ServicePump>()->Services = {&dependencies, &remote};
    watcher = world.CreateObject("NetworkHelper")->AddComponent<NetworkHelper>();
    manager = world.CreateObject("CloudManager")->AddComponent<CloudManager>();
    // A listener may be handed null, which is stored as `none`. Records are stored as copies, so
    // an earlier one can still be compared after a later fetch.
    manager->AddCallbackFetchData([this](const Vesk::CloudGameData* data) { heard.push_back(data ? *data : none); });
  }
  ~CloudManagerTest() override {
    // The platform doubles are declared after the world, so they are destroyed before it.
    // Detaching them first keeps the static attachments from pointing at destroyed objects.
    NetworkHelper::AttachPlatform(nullptr);
    CloudManager::AttachPlatform({});
    NetworkHelper::ResetForTests();
    CloudManager::ResetForTests();
    // Ended by hand while the world, settings and phone still exist, and before the last clearing
    // of the log.
    services.reset();
    Engine::Log::Clear();
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) world.Frame(kFrame);
  }
  // Online from the start, announced, checked and initialised: the fetch is out.
  void startOnline() {
    device.SetReachable(true);
    // Frame 641 announces and sends the check, and frame 642 brings the answer and sends the
    // fetch; the last frame is a spare. A failed ASSERT here leaves this helper but not the
    // calling test.
    run(kUntilAnnounced + 2);
    ASSERT_TRUE(manager->IsCloudInitialized());
    ASSERT_TRUE(remote.Asked());
  }
  // A successful fetch of this text, handled.
  void fetchSucceeds(const std::string& configs) {
    // After startOnline the first fetch is still open and is answered directly; for a later one
    // the manager has to be told to fetch again.
    if (!remote.Asked()) manager->InitFetchData();
    remote.Answer(TaskStatus::Completed, LastFetchStatus::Success, FetchFailureReason::Invalid, configs);
    run(1);
  }
  // Counts exact matches of level and text, so expecting 1 also rules out a line that was logged
  // twice.
  static size_t logged(LogLevel level, const std::string& text) {
    size_t n = 0;
    for (const auto& entry : Engine::Log::Entries()) n += entry.Level == level && entry.Text == text ? 1 : 0;
    return n;
  }

  TestSupport::DataFolder dataFolder;
  Engine::InMemorySettings settings;
  Engine::RecordingDevice phone;
  Vesk::GameData datas;
  Engine::World world;
  std::optional<TestSupport::StartedServices> services;
  Vesk::ProfileService* profile = nullptr;
  Engine::SwitchedReachability device;
  Sdk::LocalDependencyCheck dependencies;
  ScriptedRemoteConfig remote;
  RecordingAnalytics analytics;
  NetworkHelper* watcher = nullptr;
  CloudManager* manager = nullptr;
  // What the listeners heard; `none` stands for "nothing".
  const Vesk::CloudGameData none{.versions = -99, .countAds = 0, .android = {}, .ios = {}};
  std::vector<Vesk::CloudGameData> heard;
};

TEST_F(CloudManagerTest, BeforeAnyFetchTheDefaultsHoldAndAnalyticsSendsNothing) {
  // A record that leaves countAds out decodes to 0, so 3 is the mark of having no record at all.
  EXPECT_EQ(manager->CountAds(), 3);
  EXPECT_EQ(manager->GetAdsId(), nullptr);
  manager->AnalyticsLogin();
  manager->LogEvent("a");
  manager->LogEvent("a", "p");
  manager->LogEvent("a", "p", 1.5);
  manager->LogEventEarnMoney("ruby", 5);
  manager->LogEventSpendMoney("theme", 5, "ruby");
  EXPECT_TRUE(analytics.Calls.empty());
}

TEST_F(CloudManagerTest, NothingStartsUntilTheWatcherAnnouncesTheInternet) {
  device.SetReachable(true);
  // Stops one frame short of the announcement, to pin down the exact frame on which things start.
  run(kUntilAnnounced - 1);
  EXPECT_EQ(dependencies.Checks(), 0);
  EXPECT_EQ(profile->Message(), "");

  run(1);  // announced: the routine waits for the end of this frame
  EXPECT_EQ(dependencies.Checks(), 1);
  EXPECT_FALSE(manager->IsCloudInitialized()) << "the answer comes on the main loop";
  run(1);
  EXPECT_TRUE(manager->IsCloudInitialized());
  EXPECT_EQ(manager->GetDependencyStatus(), Sdk::DependencyStatus::Available);
  EXPECT_EQ(analytics.Calls,
            (std::vector<std::string>{"collect on", "property sign_up_method=Google", "event login()"}));
  EXPECT_EQ(remote.Expirations, std::vector<double>{0}) << "one fetch, never from a cache";
  EXPECT_EQ(profile->Message(),
            "Initialising the analytics and remote configuration service...\nInitialisation succeeded.\n"
            "Fetching data...\nThe analytics and remote configuration service is initialised.\n");
}

TEST_F(CloudManagerTest, EachWayAFetchEndsIsHandledAsItsAnswerSays) {
  struct Case {
    TaskStatus task;
    LastFetchStatus last;
    FetchFailureReason reason;
    const char* line;               // in the profile service's log
    std::optional<LogLevel> level;  // of the engine's log line, if any
    const char* message;
    bool decoded;
  };
  // The `line` text follows the task's status, while the level, message and decoding follow the
  // service's last fetch status. The two disagree on purpose in the last two rows.
  const Case cases[] = {
      {TaskStatus::Completed, LastFetchStatus::Success, FetchFailureReason::Invalid, "Fetch completed successfully!",
       LogLevel::Info, kConfigs.c_str(), true},
      {TaskStatus::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error, "Fetch encountered an error.",
       LogLevel::Error, "Fetch failed for unknown reason", false},
      {TaskStatus::Faulted, LastFetchStatus::Failure, FetchFailureReason::Throttled, "Fetch encountered an error.",
       LogLevel::Warning, "Fetch throttled until 2024-05-01T13:00:00Z", false},
      {TaskStatus::Canceled, LastFetchStatus::Failure, FetchFailureReason::Invalid, "Fetch canceled.", std::nullopt, "",
       false},
      {TaskStatus::Completed, LastFetchStatus::Pending, FetchFailureReason::Invalid, "Fetch completed successfully!",
       LogLevel::Error, "Latest Fetch call still pending.", false},
      // The service's own status decides, whatever the task says.
      {TaskStatus::Faulted, LastFetchStatus::Success, FetchFailureReason::Invalid, "Fetch encountered an error.",
       LogLevel::Info, kConfigs.c_str(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line + std::string(" / ") + c.message);
    // Each case needs a manager that has not started yet, so the static state is reset and a new
    // world is built. The fixture's own world is not run in this test, so its manager stays idle.
    CloudManager::ResetForTests();
    NetworkHelper::ResetForTests();
    Engine::World fresh;
    fresh.CreateObject("Pump")->AddComponent<Sdk::ServicePump>()->Services = {&dependencies, &remote};
    fresh.CreateObject("NetworkHelper")->AddComponent<NetworkHelper>();
    CloudManager* own = fresh.CreateObject("CloudManager")->AddComponent<CloudManager>();
    int notified = 0;
    own->AddCallbackFetchData([&](const Vesk::CloudGameData*) { ++notified; });
    // Calling the handler directly skips the ten seconds of waiting for the watcher. The device is
    // set reachable before the first frame, because the routine asks it when it runs. Two frames
    // then cover the check and its answer.
    own->OnChangeNetwork(true);
    device.SetReachable(true);
    for (int i = 0; i < 2; ++i) fresh.Frame(kFrame);
    ASSERT_TRUE(own->IsCloudInitialized());
    // The log is cleared and the profile's message length noted, so that just the output of the
    // fetch is examined below.
    Engine::Log::Clear();
    const size_t logBefore = profile->Message().size();

    // The text is supplied in the failing cases too, which shows that a usable text is not taken
    // when the status is not Success.
    remote.Answer(c.task, c.last, c.reason, kConfigs);
    fresh.Frame(kFrame);

    const std::string added = profile->Message().substr(logBefore);
    EXPECT_EQ(added.substr(0, added.find('\n')), c.line);
    if (c.level) {
      EXPECT_EQ(logged(*c.level, c.message), 1u);
    } else {
      EXPECT_TRUE(Engine::Log::Entries().empty());
    }
    EXPECT_EQ(own->CloudData().has_value(), c.decoded);
    EXPECT_EQ(notified, c.decoded ? 1 : 0);
    EXPECT_EQ(own->CountAds(), c.decoded ? 4 : 3);
  }
}

TEST_F(CloudManagerTest, TheDecodedRecordGoesToTheListenersAndBecomesTheLocalCopy) {
  std::vector<std::string> order;
  // Listeners add up: this one must hear the record as well as the one registered by the fixture.
  manager->AddCallbackFetchData([&](const Vesk::CloudGameData*) { order.push_back("second"); });
  startOnline();
  fetchSucceeds(kConfigs);

  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].versions, 7);
  EXPECT_EQ(order, std::vector<std::string>{"second"}) << "after the first listener";
  EXPECT_EQ(manager->CountAds(), 4);
  ASSERT_NE(manager->GetAdsId(), nullptr);
  EXPECT_EQ(*manager->GetAdsId(),
            (Vesk::AdConfig{.AppId = "app-7", .BannerId = "b", .InterstitialId = "", .RewardVideoId = ""}));
  ASSERT_NE(profile->GetCloudGameLocalData(), nullptr);
  EXPECT_EQ(*profile->GetCloudGameLocalData(), heard[0]);
  EXPECT_NE(profile->Message().find("Game Config: " + kConfigs + "\n"), std::string::npos);
  EXPECT_EQ(logged(LogLevel::Info, kConfigs), 1u);
}

TEST_F(CloudManagerTest, VersionsZeroIsKeptAndHeardButNotTakenAsTheLocalCopy) {
  startOnline();
  // This first record gives the profile service a copy with versions 3, without which the test
  // could not show that a later rejection leaves the copy alone. After the second fetch the
  // manager reports 5 ads while the local copy is still the first record.
  fetchSucceeds(R"({"versions": 3, "countAds": 2})");
  fetchSucceeds(R"({"versions": 0, "countAds": 5})");

  EXPECT_EQ(manager->CountAds(), 5);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1].countAds, 5);
  ASSERT_NE(profile->GetCloudGameLocalData(), nullptr);
  EXPECT_EQ(profile->GetCloudGameLocalData()->versions, 3) << "the earlier copy stays";
  EXPECT_EQ(logged(LogLevel::Error, "The remote configuration was rejected: its versions value is 0."), 1u);
}

TEST_F(CloudManagerTest, EmptyConfigsAreHeardAsNothingAndChangeNoRecord) {
  startOnline();
  // With no versions key this decodes to versions 0, which is enough here: the manager keeps such
  // a record for CountAds() all the same.
  fetchSucceeds(R"({"countAds": 6})");
  fetchSucceeds("");

  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1], none);
  EXPECT_EQ(manager->CountAds(), 6);
  EXPECT_NE(profile->Message().find("Game Config: \n"), std::string::npos);
}

TEST_F(CloudManagerTest, ConfigsThatCannotBeDecodedAreLoggedOnceAndChangeNothing) {
  // One text for each way of failing: cut off, a list at the top level, a value of the wrong kind,
  // and no JSON at all.
  for (const char* bad : {"{\"versions\": ", "[1, 2]", "{\"countAds\": \"4\"}", "not json at all"}) {
    SCOPED_TRACE(bad);
    heard.clear();
    if (!manager->IsCloudInitialized()) startOnline();
    // A good record goes in before each bad text, so there are known values (2 and 6) to find
    // unchanged. What it caused is then cleared away, leaving the bad text's effects alone to be
    // counted.
    fetchSucceeds(R"({"versions": 2, "countAds": 6})");
    heard.clear();
    Engine::Log::Clear();

    fetchSucceeds(bad);

    EXPECT_TRUE(heard.empty()) << "no listener hears of it";
    EXPECT_EQ(manager->CountAds(), 6);
    EXPECT_EQ(profile->GetCloudGameLocalData()->versions, 2);
    size_t errors = 0;
    for (const auto& entry : Engine::Log::Entries()) errors += entry.Level == LogLevel::Error ? 1 : 0;
    EXPECT_EQ(errors, 1u);
    // Checks just the common start of the sentence, as the cause that follows differs from text to
    // text.
    EXPECT_TRUE(Engine::Log::Contains(LogLevel::Error, "The remote configuration was not used: configs: "));
  }
}

TEST_F(CloudManagerTest, UnresolvedDependenciesAreLoggedHeardAsNothingAndTriedAgainOnTheNextAnnouncement) {
  dependencies.SetAnswer(Sdk::DependencyStatus::UnavailableUpdateRequired);
  device.SetReachable(true);
  run(kUntilAnnounced + 2);

  EXPECT_FALSE(manager->IsCloudInitialized());
  EXPECT_EQ(manager->GetDependencyStatus(), Sdk::DependencyStatus::UnavailableUpdateRequired);
  EXPECT_EQ(logged(LogLevel::Error,
                   "Could not resolve all the analytics and remote configuration service's dependencies: "
                   "UnavailableUpdateRequired"),
            1u);
  EXPECT_NE(profile->Message().find("dependencies are unresolved.\n"), std::string::npos);
  // A failed check tells the listeners once, with null, so that they are not left waiting for
  // data.
  EXPECT_EQ(heard, std::vector<Vesk::CloudGameData>{none});
  EXPECT_TRUE(analytics.Calls.empty());
  EXPECT_FALSE(remote.Asked());

  dependencies.SetAnswer(Sdk::DependencyStatus::Available);
  // Announces directly instead of waiting for the watcher's timer. The second check shows that a
  // failed one does not block a later try.
  watcher->ChangeNetwork(true);
  run(2);
  EXPECT_TRUE(manager->IsCloudInitialized());
  EXPECT_EQ(dependencies.Checks(), 2);
}

// Both routines send a check before either is answered, so the guard has to be applied when the
// answer comes in: the second answer finds the service started and adds no fetch, login or
// property.
TEST_F(CloudManagerTest, TwoAnnouncementsTogetherStartTheServiceOnce) {
  device.SetReachable(true);
  watcher->ChangeNetwork(true);
  watcher->ChangeNetwork(true);
  run(2);
  EXPECT_EQ(dependencies.Checks(), 2) << "both ask before either answer is in";
  EXPECT_EQ(remote.Expirations.size(), 1u);
  EXPECT_EQ(analytics.Calls,
            (std::vector<std::string>{"collect on", "property sign_up_method=Google", "event login()"}));
}

TEST_F(CloudManagerTest, AnAnnouncementWithTheDeviceOfflineAgainStartsNothing) {
  watcher->ChangeNetwork(true);  // by the time the routine runs, the device says no
  run(2);
  EXPECT_EQ(dependencies.Checks(), 0);
  // The opening message is written even though the device turns out to be offline; the check is
  // what depends on the device.
  EXPECT_EQ(profile->Message(), "Initialising the analytics and remote configuration service...\n");
}

TEST_F(CloudManagerTest, OnceStartedNeitherAnnouncementChangesAnything) {
  startOnline();
  fetchSucceeds(kConfigs);
  // Covers losing the connection and then getting it back. Every count is compared with its value
  // before the announcement, so even a repeated log line would fail.
  for (bool reachable : {false, true}) {
    SCOPED_TRACE(reachable);
    const std::string log = profile->Message();
    const size_t engineLines = Engine::Log::Entries().size();

    watcher->ChangeNetwork(reachable);
    run(3);

    EXPECT_EQ(manager->CountAds(), 4);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(profile->Message(), log);
    EXPECT_EQ(Engine::Log::Entries().size(), engineLines);
    EXPECT_EQ(remote.Expirations.size(), 1u);
    EXPECT_EQ(dependencies.Checks(), 1);
  }
}

TEST_F(CloudManagerTest, ADisabledManagerNoLongerHearsTheWatcher) {
  manager->SetEnabled(false);
  device.SetReachable(true);
  run(kUntilAnnounced + 2);
  // Shows that the announcement did take place, so the missing check is due to the manager being
  // disabled.
  EXPECT_TRUE(watcher->IsInternetAnnounced());
  EXPECT_EQ(dependencies.Checks(), 0);
}

TEST_F(CloudManagerTest, AnalyticsOperationsUseThePublishedNamesInOrder) {
  startOnline();
  // Drops the calls made at start-up, so the list below holds just the operations under test.
  analytics.Calls.clear();
  manager->LogEvent("level_up");
  // With a parameter name but no value, the event is sent with the value 0.
  manager->LogEvent("shot", "column");
  manager->LogEvent("combo", "multiplier", 2.5);
  // Five thousand million does not fit in 32 bits, so the amount must stay 64 bits wide all the
  // way to the analytics call.
  manager->LogEventEarnMoney("ruby", 5000000000);
  manager->LogEventSpendMoney("theme_night", 25, "ruby");
  EXPECT_EQ(analytics.Calls, (std::vector<std::string>{
                                 "event level_up()",
                                 "event shot(column=0)",
                                 "event combo(multiplier=2.500000)",
                                 "event earn_virtual_currency(value=5000000000,virtual_currency_name='ruby')",
                                 "event spend_virtual_currency(item_name='theme_night',value=25,"
                                 "virtual_currency_name='ruby')",
                             }));
}

}  // namespace
