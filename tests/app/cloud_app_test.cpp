// The cloud service in a running game, through the runner's requests: the remote
// configuration from the data folder or a web server on loopback, the login event in
// analytics.jsonl, and a server that never answers or stops half-way, which the game
// outlives without missing a frame.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/game_app.h"
#include "app/runner/runner_protocol.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "support/loopback_http_server.h"
#include "support/temp_dir.h"

namespace {
using nlohmann::json;
using TestSupport::HttpReply;

const std::string kConfigs = R"({"versions":3,"countAds":5,"android":{"AppId":"ca-app-3"}})";
// The configuration travels as a string value under "configs", so dump() escapes it: JSON text
// inside a JSON document.
const std::string kDocument = json{{"configs", kConfigs}}.dump();
// Just over ten seconds of game time at 60 frames a second, and two more for the
// dependency check's answer.
constexpr int kUntilStarted = 603;

class CloudAppTest : public ::testing::Test {
 protected:
  std::unique_ptr<App::GameApp> start(const std::string& source = "") {
    App::GameOptions options;
    options.Seed = 5;
    options.DataDir = data.Path();
    options.AssetDir = UPSHOT_SOURCE_DIR "/assets";
    options.Cloud.RemoteConfigSource = source;
    Engine::Result<std::unique_ptr<App::GameApp>> started = App::GameApp::Start(options);
    EXPECT_TRUE(started.Ok()) << started.Error();
    std::unique_ptr<App::GameApp> app = started ? started.Take() : nullptr;
    if (app) session = std::make_unique<App::RunnerSession>(*app);
    return app;
  }
  json send(const json& request) {
    bool quit = false;
    json answer = session->Handle(request.dump(), quit);
    EXPECT_TRUE(answer["ok"]) << request.dump() << " -> " << answer.dump();
    return answer;
  }
  json frames(int n) { return send({{"cmd", "frames"}, {"n", n}}); }
  json state() { return send({{"cmd", "state"}}); }
  // Frames at about 60 a second of wall time until the condition holds; the deadline
  // only keeps a broken fetch from hanging the suite.
  bool waitFor(const std::function<bool(const json&)>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      if (condition(state())) return true;
      frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    return false;
  }
  static bool logHas(const json& s, const std::string& line) {
    return s["cloud"]["log"].get<std::string>().find(line + "\n") != std::string::npos;
  }
  std::string analyticsFile() { return TestSupport::ReadText(data / "analytics.jsonl"); }

  TestSupport::TempDir data;
  std::unique_ptr<App::RunnerSession> session;
};

TEST_F(CloudAppTest, TheDataFoldersFileIsFetchedAboutTenSecondsAfterTheStartAndTheLoginIsLogged) {
  TestSupport::WriteText(data / "remote_config.json", kDocument);
  auto app = start();
  ASSERT_TRUE(app);
  send({{"cmd", "network"}, {"reachable", true}});
  // 590 frames at 60 a second are about 9.8 seconds, just short of the ten, so nothing may have
  // started although the network is already reachable.
  frames(590);
  json before = state();
  EXPECT_FALSE(before["internet"]);
  EXPECT_FALSE(before["cloud"]["initialized"]);
  EXPECT_EQ(before["analytics"], 0);

  frames(kUntilStarted - 590);
  ASSERT_TRUE(waitFor([](const json& s) { return !s["cloud"]["data"].is_null(); }));

  json after = state();
  EXPECT_TRUE(after["internet"]);
  EXPECT_TRUE(after["cloud"]["initialized"]);
  // The source names only an Android AppId, yet the record comes back whole: the ids it leaves
  // out, and the entire ios part, are empty strings.
  EXPECT_EQ(after["cloud"]["data"], json::parse(R"({"versions":3,"countAds":5,"ios":{"AppId":"","BannerId":"",
      "InterstitialId":"","RewardVideoId":""},"android":{"AppId":"ca-app-3","BannerId":"","InterstitialId":"",
      "RewardVideoId":""}})"));
  EXPECT_TRUE(logHas(after, "Game Config: " + kConfigs));
  EXPECT_EQ(after["analytics"], 1);
  // Parsing the whole file as one value also shows that it holds a single event, since a second
  // line would make the parse throw.
  const json login = json::parse(analyticsFile());
  EXPECT_EQ(login["name"], "login");
  EXPECT_EQ(login["userProperties"]["sign_up_method"], "Google");
  ASSERT_NE(app->Profile()->GetCloudGameLocalData(), nullptr);
  EXPECT_EQ(app->Profile()->GetCloudGameLocalData()->countAds, 5) << "kept as the local copy";
}

TEST_F(CloudAppTest, AWebServerOnLoopbackServesTheConfiguration) {
  std::string asked;
  // The handler writes to asked by reference, so asked is declared before the server and outlives
  // it.
  TestSupport::LoopbackHttpServer server([&](int, const std::string& path) {
    asked = path;
    return HttpReply{.Body = kDocument};
  });
  auto app = start(server.Url("/upshot/remote.json"));
  ASSERT_TRUE(app);
  send({{"cmd", "network"}, {"reachable", true}});
  frames(kUntilStarted);
  ASSERT_TRUE(waitFor([](const json& s) { return !s["cloud"]["data"].is_null(); }));
  EXPECT_EQ(state()["cloud"]["data"]["countAds"], 5);
  EXPECT_EQ(asked, "/upshot/remote.json");
  // One request in all: neither the frames nor the repeated state requests made while waiting
  // start another fetch.
  EXPECT_EQ(server.Requests(), 1);
}

// A replay needs the same answers at the same frames: however long the server
// takes (here up to 40 ms of wall time, many frames of a run going as fast as it
// can), a headless run hands the record over at one fixed frame.
TEST_F(CloudAppTest, SixIdenticalRunsGetTheRecordAtTheSameFrame) {
  std::vector<int64_t> arrivals;
  for (int run = 0; run < 6; ++run) {
    SCOPED_TRACE(run);
    TestSupport::LoopbackHttpServer server([run](int, const std::string&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(run * 8));
      return HttpReply{.Body = kDocument};
    });
    session.reset();
    auto app = start(server.Url());
    ASSERT_TRUE(app);
    send({{"cmd", "network"}, {"reachable", true}});
    int64_t frame = 0;
    for (int i = 0; i < 3000 && state()["cloud"]["data"].is_null(); ++i) frame = frames(1)["frame"];
    ASSERT_FALSE(state()["cloud"]["data"].is_null());
    EXPECT_EQ(state()["cloud"]["data"]["countAds"], 5);
    arrivals.push_back(frame);
    session.reset();
  }
  EXPECT_EQ(std::set<int64_t>(arrivals.begin(), arrivals.end()).size(), 1u)
      << "arrived at frames " << json(arrivals).dump();
}

TEST_F(CloudAppTest, AServerThatNeverAnswersTimesOutWhileTheGameRunsOn) {
  // A limit of one second, in place of the default five, keeps the wait for the timeout short.
  TestSupport::WriteText(data / "cloud.json", R"({"timeout": 1})");
  TestSupport::LoopbackHttpServer server(
      [](int, const std::string&) { return HttpReply{.Delivery = HttpReply::Kind::Hold, .Body = kDocument}; });
  auto app = start(server.Url());
  ASSERT_TRUE(app);
  send({{"cmd", "network"}, {"reachable", true}});
  frames(kUntilStarted);
  // Frames are counted only once the server has the request in hand; before that they would prove
  // nothing about a pending fetch.
  ASSERT_TRUE(waitFor([&](const json&) { return server.Holding(); }));

  // The server holds its answer for as long as this test likes: a headless frame waits
  // for the fetch no longer than its timeout, and were it to wait for the answer, these
  // frames would never end.
  const uint64_t frame = frames(0)["frame"];
  // Asking for 0 frames reads the counter without moving it, so the sum is exact: 600 frames asked
  // for, 600 frames run, with the answer still held back.
  EXPECT_EQ(frames(600)["frame"], frame + 600);
  EXPECT_TRUE(server.Holding());
  EXPECT_TRUE(state()["cloud"]["data"].is_null());

  // The 600 frames may pass in far less than a second of wall time. Waiting at the real pace lets
  // the one-second limit run out.
  ASSERT_TRUE(waitFor([](const json& s) { return logHas(s, "Fetch encountered an error."); }));
  EXPECT_TRUE(Engine::Log::Contains(Engine::LogLevel::Error, "Fetch failed for unknown reason"));
  EXPECT_TRUE(Engine::Log::Contains(Engine::LogLevel::Warning, ": no answer within 1 second."));
  json after = state();
  EXPECT_TRUE(after["cloud"]["data"].is_null());
  EXPECT_EQ(after["analytics"], 1) << "the login does not wait for the fetch";
}

TEST_F(CloudAppTest, AServerThatHangsUpHalfWayLeavesTheGameAsItWas) {
  TestSupport::LoopbackHttpServer server(
      [](int, const std::string&) { return HttpReply{.Delivery = HttpReply::Kind::CloseHalfWay, .Body = kDocument}; });
  auto app = start(server.Url());
  ASSERT_TRUE(app);
  send({{"cmd", "network"}, {"reachable", true}});
  frames(kUntilStarted);
  ASSERT_TRUE(waitFor([](const json& s) { return logHas(s, "Fetch encountered an error."); }));
  EXPECT_TRUE(
      Engine::Log::Contains(Engine::LogLevel::Warning, "the connection closed before the whole answer had come"));
  // The half that did arrive must not be applied, neither to the live data nor to the local copy
  // in the profile.
  EXPECT_TRUE(state()["cloud"]["data"].is_null());
  EXPECT_EQ(app->Profile()->GetCloudGameLocalData(), nullptr) << "the authored record holds no version";
}

TEST_F(CloudAppTest, AHeadlessRunStaysOfflineUntilItsScriptSaysOtherwise) {
  TestSupport::LoopbackHttpServer server([](int, const std::string&) { return HttpReply{.Body = kDocument}; });
  auto app = start(server.Url());
  ASSERT_TRUE(app);
  // 3600 frames are a minute of game time, about six times what the other tests need before their
  // fetch. The one thing left out is the network request, so that alone must hold everything back.
  frames(60 * 60);
  json s = state();
  EXPECT_FALSE(s["internet"]);
  EXPECT_FALSE(s["cloud"]["initialized"]);
  EXPECT_EQ(s["cloud"]["log"], "");
  EXPECT_EQ(server.Requests(), 0);
  EXPECT_FALSE(std::filesystem::exists(data / "analytics.jsonl"));
}

TEST_F(CloudAppTest, TheNetworkRequestTakesOnlyTrueOrFalse) {
  auto app = start();
  // The three lines cover a missing value, a number and a string. The number 1 is refused too, so
  // nothing is converted to true or false.
  ASSERT_TRUE(app);
  for (const char* line :
       {R"({"cmd":"network"})", R"({"cmd":"network","reachable":1})", R"({"cmd":"network","reachable":"yes"})"}) {
    bool quit = false;
    json answer = session->Handle(line, quit);
    EXPECT_FALSE(answer["ok"]) << line;
    EXPECT_EQ(answer["error"], "The request needs true or false as \"reachable\".");
  }
}

TEST_F(CloudAppTest, ASourceThatCannotBeUsedStopsTheStartWithASentence) {
  App::GameOptions options;
  options.DataDir = data.Path();
  options.AssetDir = UPSHOT_SOURCE_DIR "/assets";
  options.Cloud.RemoteConfigSource = "ftp://127.0.0.1/config.json";
  const Engine::Result<std::unique_ptr<App::GameApp>> started = App::GameApp::Start(options);
  ASSERT_FALSE(started.Ok());
  EXPECT_EQ(started.Error(),
            "The remote configuration comes from a file:// path, an http:// or https:// address or a file name, not "
            "\"ftp://127.0.0.1/config.json\".");
}

TEST_F(CloudAppTest, ACloudSettingsFileThatCannotBeUsedIsSaidOnceAndTheDefaultsStand) {
  TestSupport::WriteText(data / "cloud.json", R"({"timeout": "soon"})");
  TestSupport::WriteText(data / "remote_config.json", kDocument);
  auto app = start();
  ASSERT_TRUE(app);
  EXPECT_TRUE(Engine::Log::Contains(Engine::LogLevel::Warning, "The cloud settings in "));
  EXPECT_EQ(app->Cloud().RemoteConfig().Settings().Timeout, 5);
  EXPECT_EQ(app->Cloud().RemoteConfig().Settings().Url, "file://" + (data / "remote_config.json").string());
}

// A cloud.json whose source cannot be used must not leave the game without one: the
// data folder's own remote_config.json is fetched instead.
TEST_F(CloudAppTest, ACloudSettingsSourceThatCannotBeUsedFallsBackToTheDataFoldersFile) {
  TestSupport::WriteText(data / "cloud.json", R"({"source": "ftp://127.0.0.1/config.json"})");
  TestSupport::WriteText(data / "remote_config.json", kDocument);
  auto app = start();
  ASSERT_TRUE(app);
  EXPECT_TRUE(Engine::Log::Contains(Engine::LogLevel::Warning, "name no usable source"));
  ASSERT_EQ(app->Cloud().RemoteConfig().Settings().Url, "file://" + (data / "remote_config.json").string());
  send({{"cmd", "network"}, {"reachable", true}});
  frames(kUntilStarted);
  ASSERT_TRUE(waitFor([](const json& s) { return !s["cloud"]["data"].is_null(); }));
  EXPECT_EQ(state()["cloud"]["data"]["countAds"], 5);
}

}  // namespace
