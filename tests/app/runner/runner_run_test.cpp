// The runner's requests and reports for a run's outcomes: the ad stand-in's
// settings, placing a ruby, clicks by name (and by popup and name), the fields
// "state" adds, and the command line's --ads and --cache-dir.
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "game/screens/popups/continue.h"
#include "tests/app/support/run_fixture.h"

namespace RunTests {
namespace {

class RunnerRun : public RunFixture {
 public:
  // Sends a request that must be refused and returns its reason. A missing reason comes back as an
  // empty string, in which find() gives npos, so the caller's check fails too.
  std::string Error(const json& request) {
    json answer = Send(request);
    EXPECT_EQ(answer["ok"], false) << request.dump();
    return answer.value("error", "");
  }
};

TEST_F(RunnerRun, StateReportsTheRunsOutcomes) {
  StartRun("fill=0");
  const json s = Report();
  EXPECT_EQ(s["popups"], json::array());
  EXPECT_EQ(s["screen"], "Gameplay");
  EXPECT_EQ(s["rubies"], 0);
  EXPECT_EQ(s["saved"], false);
  EXPECT_EQ(s["ad"], (json{{"kind", "none"}, {"secondsLeft", 0.0}}));
  EXPECT_EQ(s["shares"], 0);
  EXPECT_EQ(s["vibrations"], 0);
  EXPECT_EQ(s["ratingPrompts"], 0);
  // The JSON number is narrowed to float before it is compared with 0.05f, as a double would
  // differ in its last digits.
  EXPECT_FLOAT_EQ(s["moveDownSpeed"].get<float>(), 0.05f);
  EXPECT_EQ(s["ruby"], nullptr);
  EXPECT_EQ(s["leaderboardOpen"], false);
}

TEST_F(RunnerRun, TheAdsRequestSetsTheStandInAllOrNothing) {
  StartRun("fill=0");
  ASSERT_TRUE(Send({{"cmd", "ads"}, {"fill", 0.5}, {"latency", 1}, {"fail", 0.25}, {"videoSeconds", 3}})["ok"]);
  const Sdk::AdSettings set = Ads().Settings();
  EXPECT_EQ(set.Fill, 0.5);
  EXPECT_EQ(set.Latency, 1);
  EXPECT_EQ(set.Fail, 0.25);
  EXPECT_EQ(set.VideoSeconds, 3);
  EXPECT_NE(Error({{"cmd", "ads"}}).find("at least one"), std::string::npos);
  // The latency of 2 is valid by itself, but the fill of 2 must stop both; the comparison at the
  // end shows that the latency is still 1.
  EXPECT_NE(Error({{"cmd", "ads"}, {"latency", 2}, {"fill", 2}}).find("fill"), std::string::npos);
  EXPECT_NE(Error({{"cmd", "ads"}, {"fill", "all"}}).find("fill"), std::string::npos);
  EXPECT_EQ(Ads().Settings(), set) << "a refused request changes nothing";
}

TEST_F(RunnerRun, SetRubyRefusesWhatTheGameWouldNotDo) {
  StartRun("fill=0");
  EXPECT_NE(Error({{"cmd", "set-ruby"}}).find("column"), std::string::npos);
  // Column 5 is the first one past the board's right edge.
  EXPECT_NE(Error({{"cmd", "set-ruby"}, {"column", 5}}).find("from 0 to 4"), std::string::npos);
  ASSERT_TRUE(Send({{"cmd", "set-ruby"}, {"column", 0}})["ok"]);
  // Column 1 is within range, so the ruby already placed in column 0 is the reason for this
  // refusal.
  EXPECT_NE(Error({{"cmd", "set-ruby"}, {"column", 1}}).find("one is on the board"), std::string::npos);
}

TEST_F(RunnerRun, AClickByNameReachesTheElementOnTopAndAPathNamesThePopup) {
  StartRun("fill=0");
  ASSERT_TRUE(Click("PauseBtn"));
  // 18 frames, which give the pause popup time to open before the next one goes over it.
  Seconds(0.3);
  int homes = 0;
  auto offer = std::make_shared<Scenes::Popups::Continue::Data>();
  // Both popups have a button of this name; the counter, together with the scene staying the same,
  // tells which of them took the click.
  offer->OnHome = [&homes] { ++homes; };
  Screens()->Popup("Continue", false, offer);  // also has a HomeBtn, on top of the pause popup's
  ASSERT_TRUE(Click("HomeBtn"));
  EXPECT_EQ(homes, 1) << "the continue popup's, on top";
  EXPECT_EQ(World().ActiveSceneName(), "Gameplay") << "not the pause popup's";
  // No such popup is open, so the path must fail as a whole rather than fall back to another
  // popup's HomeBtn.
  EXPECT_NE(Error({{"cmd", "click"}, {"name", "GameOver/HomeBtn"}}).find("GameOver/HomeBtn"), std::string::npos);
  Screens()->Close(false);
  ASSERT_TRUE(Click("Pause/HomeBtn")) << "named under its popup";
  // The click only asks for the scene change; the active scene is read after one more frame.
  Frames(1);
  EXPECT_EQ(World().ActiveSceneName(), "Menu");
}

TEST(RunnerCommandLine, AdsAndCacheDirOptions) {
  const Engine::Result<App::CommandLine> cl =
      App::ParseCommandLine({"--headless", "--ads", "fill=0,latency=2", "--cache-dir", "/tmp/c"});
  ASSERT_TRUE(cl.Ok()) << cl.Error();
  EXPECT_EQ(cl.Value().Options.AdsOption, "fill=0,latency=2");
  EXPECT_EQ(cl.Value().Options.CacheDir, std::filesystem::path("/tmp/c"));
  // The option comes last with no value after it, which must be refused by name.
  const Engine::Result<App::CommandLine> refused = App::ParseCommandLine({"--ads"});
  ASSERT_FALSE(refused.Ok());
  EXPECT_NE(refused.Error().find("--ads"), std::string::npos);
}

TEST_F(RunnerRun, AWrongAdsOptionStopsTheStartWithAReason) {
  // Started directly, since the fixture's Start asserts success and could not show the refusal.
  App::GameOptions options;
  options.DataDir = data.Path();
  options.AssetDir = UPSHOT_SOURCE_DIR "/assets";
  options.AdsOption = "fill=9";
  const Engine::Result<std::unique_ptr<App::GameApp>> started = App::GameApp::Start(options);
  ASSERT_FALSE(started.Ok());
  EXPECT_NE(started.Error().find("fill"), std::string::npos) << started.Error();
}

}  // namespace
}  // namespace RunTests
