// Every run of a session cut out as a replay of its own: played on its own,
// from its start, it reaches the end it was recorded with, however the run
// began (the menu, again after a game over or a pause, a saved run going on)
// and however it ended (game over, left, the application's quit).
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/replay_session.h"
#include "app/runner/runner_protocol.h"
#include "game/services/profile_service.h"
#include "stand_ins/stand_ins.h"
#include "support/booted_game.h"
#include "support/temp_dir.h"
#include "support/through_bytes.h"

namespace {

using nlohmann::json;

struct PlayedSession {
  std::vector<Replay::ReplayFile> runs;
  std::string booted;
  // Steps after which a video or an interstitial was on screen, and the
  // times rubies were spent (the one more chance bought with them).
  int videoSteps = 0, interstitialSteps = 0, rubySpends = 0;
};

// A session in `data` played by a player who taps whatever is there at random:
// shots into random columns, the popups' buttons, the pause, the back key and
// the application going to the background; `ads` the ad stand-in's settings.
PlayedSession PlayRandomly(const std::filesystem::path& data, uint32_t seed, int steps, const std::string& ads) {
  App::GameOptions options;
  options.Seed = 100 + seed;
  options.Screen = {540, 960};
  options.DataDir = data;
  options.AssetDir = UPSHOT_SOURCE_DIR "/assets";
  options.AdsOption = ads;
  Engine::Result<std::unique_ptr<App::GameApp>> started = App::GameApp::Start(options);
  EXPECT_TRUE(started.Ok()) << started.Error();
  std::unique_ptr<App::GameApp> app = started ? started.Take() : nullptr;
  if (!app) return {};
  PlayedSession played;
  App::SessionRecorder recorder(*app, options.AdsOption, App::SessionRecorder::Keep::RunsOnly);
  recorder.OnRunFinished([&](const Replay::ReplayFile& run) { played.runs.push_back(run); });
  App::RunnerSession session(*app);
  auto send = [&](const json& request) {
    bool quit = false;
    return session.Handle(request.dump(), quit);
  };
  played.booted = TestSupport::RunUntilBooted(*app);
  // Enough for a one more chance now and then, put in the profile before the
  // session's first run finds it there.
  if (seed % 2 == 1 && app->Profile()) app->Profile()->AddRuby(20);
  static const char* const kButtons[] = {
      "PlayBtn",          "StartBtn",         "PauseBtn",           "ResumeBtn",
      "ReplayBtn",        "HomeBtn",          "CloseBtn",           "WatchBtn",
      "ContinueBtn",      "Continue/PlayBtn", "Continue/ReplayBtn", "GameOver/ReplayBtn",
      "GameOver/HomeBtn", "Pause/ReplayBtn",  "Pause/HomeBtn",      "AdCloseBtn",
      "AdSkipBtn",
  };
  std::mt19937 random(seed);
  auto rubies = [&] { return app->Profile() ? app->Profile()->Ruby() : 0; };
  for (int step = 0; step < steps; ++step) {
    const int64_t rubiesBefore = rubies();
    const unsigned roll = random() % 100;
    if (roll < 70) {
      const json state = send({{"cmd", "state"}});
      const json board = state.value("board", json::object());
      if (!board.contains("columnScreenX") || !board["columnScreenX"].is_array() || board["columnScreenX"].empty() ||
          !board.contains("shootScreenY") || !board["shootScreenY"].is_number()) {
        send({{"cmd", "click"}, {"name", kButtons[random() % std::size(kButtons)]}});
        continue;
      }
      const double x = board["columnScreenX"].at(random() % board["columnScreenX"].size());
      const double y = board.at("shootScreenY");
      send({{"cmd", "press"}, {"x", x}, {"y", y}});
      app->RunFrames(1);
      send({{"cmd", "release"}, {"x", x}, {"y", y}});
      app->RunFrames(static_cast<int>(random() % 40));
    } else if (roll < 94) {
      send({{"cmd", "click"}, {"name", kButtons[random() % std::size(kButtons)]}});
      app->RunFrames(static_cast<int>(random() % 90));
    } else if (roll < 97) {
      send({{"cmd", "key"}, {"name", "Escape"}});
      app->RunFrames(static_cast<int>(random() % 30));
    } else {
      send({{"cmd", "app-pause"}, {"paused", true}});
      app->RunFrames(2);
      send({{"cmd", "app-pause"}, {"paused", false}});
    }
    const Sdk::AdKind onScreen = app->StandIns().Ads().Showing().Kind;
    played.videoSteps += onScreen == Sdk::AdKind::Rewarded;
    played.interstitialSteps += onScreen == Sdk::AdKind::Interstitial;
    played.rubySpends += rubies() < rubiesBefore;
  }
  app->Loop().Deliver(Engine::PlatformEvent::Quit());
  recorder.FinishRun();
  return played;
}

using TestSupport::ThroughBytes;

// Random sessions, one after another in the same data folder (so later ones
// find saved runs, bests and rubies): every run they finish replays on its own
// to its recorded end, and the runs of a session have seeds of their own;
// with no ads, with every load filled, and with loads that fail now and then,
// so that runs begin under an interstitial and buy one more chance with a
// video loaded long before and with rubies.
TEST(RunReplay, EveryRunOfRandomSessionsReplaysOnItsOwn) {
  struct Case {
    const char* ads;
    bool adsShow;
  };
  const Case cases[] = {
      {"fill=0", false},
      {"fill=1,latency=0.5,interstitialSeconds=2,videoSeconds=3", true},
      {"fill=0.6,fail=0.15,latency=1.5,interstitialSeconds=2,videoSeconds=3", true},
  };
  int rubySpendsInAll = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ads);
    TestSupport::TempDir data;
    std::size_t runs = 0, gameOvers = 0, atOnce = 0, savedRuns = 0;
    int videoSteps = 0, interstitialSteps = 0, rubySpends = 0;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
      const PlayedSession played = PlayRandomly(data.Path(), seed, 220, c.ads);
      for (std::size_t i = 0; i < played.runs.size(); ++i) {
        SCOPED_TRACE("session " + std::to_string(seed) + ", run " + std::to_string(i));
        const Replay::ReplayFile run = ThroughBytes(played.runs[i]);
        EXPECT_TRUE(run.startsInRun);
        EXPECT_FALSE(run.adsState.empty());
        EXPECT_GT(run.end.frames, 0u);
        Engine::Result<App::Playback> back = App::PlayHeadless(run, UPSHOT_SOURCE_DIR "/assets");
        ASSERT_TRUE(back.Ok()) << back.Error();
        EXPECT_FALSE(back.Value().divergedAt) << "went its own way at frame " << *back.Value().divergedAt;
        EXPECT_EQ(back.Value().end, run.end);
        if (i > 0) {
          EXPECT_NE(run.seed, played.runs[i - 1].seed);
        }
        ++runs;
        gameOvers += run.end.ending == Replay::Ending::GameOver;
        atOnce += run.startsAtOnce;
      }
      savedRuns += played.booted == "Gameplay";
      videoSteps += played.videoSteps;
      interstitialSteps += played.interstitialSteps;
      rubySpends += played.rubySpends;
    }
    // What the sessions went through, so that the test keeps covering it.
    EXPECT_GE(runs, 12u);
    EXPECT_GE(gameOvers, 2u);
    EXPECT_GE(atOnce, 2u);
    EXPECT_GE(savedRuns, 1u);
    rubySpendsInAll += rubySpends;
    if (c.adsShow) {
      EXPECT_GE(videoSteps, 1);
      EXPECT_GE(interstitialSteps, 1);
    } else {
      EXPECT_EQ(videoSteps + interstitialSteps, 0);
    }
  }
  // No video ready at the offer: the one more chance bought with rubies.
  EXPECT_GE(rubySpendsInAll, 1);
}

// A run whose ads' state does not fit the game's ads (edited, or from a game
// with other ad handles) is refused with one sentence rather than played with
// the wrong ads.
TEST(RunReplay, ARunWhoseAdsDoNotFitIsRefused) {
  TestSupport::TempDir data;
  const PlayedSession played = PlayRandomly(data.Path(), 2, 120, "fill=1");
  ASSERT_FALSE(played.runs.empty());
  for (const char* unfit : {"ads1 0", "ads1 1 1 0 0 0 0 0 0|5 5", "not ads"}) {
    SCOPED_TRACE(unfit);
    Replay::ReplayFile run = played.runs.front();
    run.adsState = unfit;
    Engine::Result<App::Playback> back = App::PlayHeadless(ThroughBytes(run), UPSHOT_SOURCE_DIR "/assets");
    ASSERT_FALSE(back.Ok());
    EXPECT_EQ(back.Error(), "The replay's ads do not fit this game's.");
  }
}

}  // namespace
