// Sessions recorded as replays and played back headless: the same end, the
// same checkpoints; a replay that cannot hold says where it went its own way.
#include "app/replay_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "app/game_app.h"
#include "app/runner/runner_protocol.h"
#include "support/booted_game.h"
#include "support/temp_dir.h"
#include "support/through_bytes.h"

namespace {

using nlohmann::json;

// Plays a session in `data` as a player would (from a seed of its own) and
// returns its replay: into a run, shots into random columns, a pause.
Replay::ReplayFile PlaySession(const TestSupport::TempDir& data, int shots, uint32_t playSeed) {
  App::GameOptions options;
  options.Seed = 777;
  options.Screen = {540, 960};
  options.DataDir = data.Path();
  options.AssetDir = UPSHOT_SOURCE_DIR "/assets";
  options.AdsOption = "fill=1,latency=0.25";
  Engine::Result<std::unique_ptr<App::GameApp>> started = App::GameApp::Start(options);
  EXPECT_TRUE(started.Ok()) << started.Error();
  std::unique_ptr<App::GameApp> app = started ? started.Take() : nullptr;
  if (!app) return {};
  App::SessionRecorder recorder(*app, options.AdsOption);
  App::RunnerSession session(*app);
  auto send = [&](const json& request) {
    bool quit = false;
    return session.Handle(request.dump(), quit);
  };
  const std::string booted = TestSupport::RunUntilBooted(*app);
  if (booted == "Menu") send({{"cmd", "click"}, {"name", "PlayBtn"}});
  app->RunFrames(1);
  if (send({{"cmd", "click"}, {"name", "Continue/PlayBtn"}})["ok"] != true) {
    send({{"cmd", "click"}, {"name", "StartBtn"}});
  }
  const json board = send({{"cmd", "state"}})["board"];
  std::mt19937 random(playSeed);
  for (int shot = 0; shot < shots; ++shot) {
    const double x = board["columnScreenX"][random() % 5], y = board["shootScreenY"];
    send({{"cmd", "press"}, {"x", x}, {"y", y}});
    app->RunFrames(1);
    send({{"cmd", "release"}, {"x", x}, {"y", y}});
    app->RunFrames(12 + static_cast<int>(random() % 30));
  }
  send({{"cmd", "click"}, {"name", "PauseBtn"}});
  app->RunFrames(30);
  return recorder.MakeReplay();
}

using TestSupport::ThroughBytes;

TEST(ReplaySession, ARecordedSessionPlaysBackToItsEnd) {
  TestSupport::TempDir data;
  const Replay::ReplayFile recorded = ThroughBytes(PlaySession(data, 25, 1));
  EXPECT_GT(recorded.end.score, 0);
  EXPECT_GT(recorded.end.highestTile, 2);
  EXPECT_GT(recorded.checkpoints.size(), 10u);
  Engine::Result<App::Playback> played = App::PlayHeadless(recorded, UPSHOT_SOURCE_DIR "/assets");
  ASSERT_TRUE(played.Ok()) << played.Error();
  EXPECT_FALSE(played.Value().divergedAt) << *played.Value().divergedAt;
  EXPECT_EQ(played.Value().end, recorded.end);
  EXPECT_TRUE(played.Value().Matches(recorded.end));
}

// The second session starts from what the first left (a best score, a saved
// run to continue): the replay carries those files, and plays back only with them.
TEST(ReplaySession, ASessionStartsFromTheDataFolderAsItWas) {
  TestSupport::TempDir data;
  (void)PlaySession(data, 10, 2);
  const Replay::ReplayFile second = ThroughBytes(PlaySession(data, 10, 3));
  ASSERT_FALSE(second.startFiles.empty());
  Engine::Result<App::Playback> played = App::PlayHeadless(second, UPSHOT_SOURCE_DIR "/assets");
  ASSERT_TRUE(played.Ok()) << played.Error();
  EXPECT_TRUE(played.Value().Matches(second.end));

  Replay::ReplayFile bare = second;
  bare.startFiles.clear();
  Engine::Result<App::Playback> fresh = App::PlayHeadless(bare, UPSHOT_SOURCE_DIR "/assets");
  ASSERT_TRUE(fresh.Ok()) << fresh.Error();
  EXPECT_FALSE(fresh.Value().Matches(second.end));
}

TEST(ReplaySession, AReplayThatGoesItsOwnWaySaysWhere) {
  TestSupport::TempDir data;
  Replay::ReplayFile recorded = PlaySession(data, 25, 4);
  recorded.seed += 1;  // other numbers to shoot, the same taps
  Engine::Result<App::Playback> played = App::PlayHeadless(recorded, UPSHOT_SOURCE_DIR "/assets");
  ASSERT_TRUE(played.Ok()) << played.Error();
  ASSERT_TRUE(played.Value().divergedAt);
  EXPECT_EQ(*played.Value().divergedAt % recorded.checkpointEvery, 0u);
  EXPECT_LT(*played.Value().divergedAt, recorded.end.frames);
  EXPECT_FALSE(played.Value().Matches(recorded.end));
}

TEST(ReplaySession, AReplayNamingAFileOutsideItsFolderIsRefused) {
  Replay::ReplayFile replay;
  replay.startFiles.push_back({"../escape", {1, 2, 3}});
  Engine::Result<App::Playback> played = App::PlayHeadless(replay, UPSHOT_SOURCE_DIR "/assets");
  ASSERT_FALSE(played.Ok());
  EXPECT_NE(played.Error().find("outside its folder"), std::string::npos) << played.Error();
}

}  // namespace
