// A session played through the runner's input requests (clicks, shots, keys,
// the application sent to the background and back) is recorded as the frame
// loop's input tape; the tape, encoded and decoded, then plays a fresh game
// on the same seed and an empty data folder to the same board, score and
// state, frame for frame.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "app/game_app.h"
#include "app/runner/runner_protocol.h"
#include "engine/loop/input_tape.h"
#include "engine/loop/tape_playback.h"
#include "support/booted_game.h"
#include "support/scene_hash.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;

constexpr uint64_t kSeed = 4242;

App::GameOptions Options(const TestSupport::TempDir& data) {
  App::GameOptions options;
  options.Seed = kSeed;
  options.Screen = {540, 960};
  options.DataDir = data.Path();
  options.AssetDir = UPSHOT_SOURCE_DIR "/assets";
  options.AdsOption = "fill=1,latency=0.5";
  return options;
}

// The whole scene's hash after each frame the recording session stopped at,
// by the frame's number: the replay must pass through the same states.
using Trace = std::map<int64_t, uint64_t>;

uint64_t SceneHash(App::GameApp& app) {
  TestSupport::StateHash h;
  h.World(app.World());
  return h.Value();
}

// What must come out the same: the run and the screens around it.
json Outcome(App::GameApp& app) {
  App::RunnerSession session(app);
  bool quit = false;
  json s = session.Handle(R"({"cmd":"state"})", quit);
  json profile = session.Handle(R"({"cmd":"profile"})", quit);
  return {{"frames", app.FramesSinceStart()},
          {"scene", s["scene"]},
          {"state", s["state"]},
          {"score", s["score"]},
          {"board", s["board"]},
          {"popups", s["popups"]},
          {"rubies", s["rubies"]},
          {"best", s["best"]},
          {"current", s["current"]},
          {"saved", s["saved"]},
          {"profile", profile},
          {"hash", SceneHash(app)}};
}

// Plays as a player would, at random but from a seed of its own: shots into
// random columns, now and then a drag, Escape, a trip to the background.
json PlayAndRecord(Engine::InputTape& tape, Trace& trace) {
  TestSupport::TempDir data;
  Engine::Result<std::unique_ptr<App::GameApp>> started = App::GameApp::Start(Options(data));
  EXPECT_TRUE(started.Ok()) << started.Error();
  std::unique_ptr<App::GameApp> app = started ? started.Take() : nullptr;
  if (!app) return {};
  app->Loop().RecordInto(&tape);
  App::RunnerSession session(*app);
  auto send = [&](const json& request) {
    bool quit = false;
    return session.Handle(request.dump(), quit);
  };
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      app->RunFrame();
      trace[app->FramesSinceStart()] = SceneHash(*app);
    }
  };
  EXPECT_EQ(TestSupport::RunUntilBooted(*app), "Menu");
  EXPECT_TRUE(send({{"cmd", "click"}, {"name", "PlayBtn"}})["ok"]);
  frames(1);
  EXPECT_TRUE(send({{"cmd", "click"}, {"name", "StartBtn"}})["ok"]);
  const json board = send({{"cmd", "state"}})["board"];
  const double y = board["shootScreenY"];
  std::mt19937 random(99);
  for (int shot = 0; shot < 30; ++shot) {
    const double x = board["columnScreenX"][random() % 5];
    send({{"cmd", "press"}, {"x", x}, {"y", y}});
    frames(1);
    if (shot % 7 == 3) {
      send({{"cmd", "move"}, {"x", x + 40.5}, {"y", y}});
      frames(2);
    }
    send({{"cmd", "release"}, {"x", x}, {"y", y}});
    frames(10 + static_cast<int>(random() % 30));
    if (shot == 25) {
      send({{"cmd", "app-pause"}, {"paused", true}});
      send({{"cmd", "app-pause"}, {"paused", false}});
    }
    if (shot == 10) {
      send({{"cmd", "key"}, {"name", "Escape"}});
      frames(30);
      send({{"cmd", "click"}, {"name", "ResumeBtn"}});
      frames(30);
    }
  }
  frames(120);
  app->Loop().RecordInto(nullptr);
  return Outcome(*app);
}

json PlayBack(const Engine::InputTape& tape, const Trace& trace) {
  TestSupport::TempDir data;
  App::GameOptions options = Options(data);
  Engine::TapePlayback* playback = nullptr;
  options.MakeBackend = [&](const App::BackendSetup& setup) -> App::MadeBackend {
    App::MadeBackend inner = App::MakeHeadlessBackend(setup);
    if (!inner) return inner;
    auto wrapped = std::make_unique<Engine::TapePlayback>(inner.Take(), tape);
    playback = wrapped.get();
    return std::unique_ptr<Engine::Backend>(std::move(wrapped));
  };
  Engine::Result<std::unique_ptr<App::GameApp>> started = App::GameApp::Start(options);
  EXPECT_TRUE(started.Ok()) << started.Error();
  std::unique_ptr<App::GameApp> app = started ? started.Take() : nullptr;
  if (!app || !playback) return {};
  int diverged = 0;
  while (playback->PlayFrame(app->Loop())) {
    auto at = trace.find(app->FramesSinceStart());
    if (at != trace.end() && at->second != SceneHash(*app) && diverged++ == 0) {
      ADD_FAILURE() << "the replay went its own way at frame " << at->first;
    }
  }
  EXPECT_EQ(playback->FramesPlayed(), tape.FrameCount());
  return Outcome(*app);
}

TEST(InputTapeReplay, APlayedSessionReplaysFromItsTapeToTheSameEnd) {
  Engine::InputTape tape;
  Trace trace;
  const json played = PlayAndRecord(tape, trace);
  ASSERT_FALSE(played.is_null());
  EXPECT_GT(played["score"].get<int>(), 0) << played.dump();

  const std::vector<uint8_t> bytes = tape.Encode();
  Engine::Result<Engine::InputTape> decoded = Engine::InputTape::Decode(bytes);
  ASSERT_TRUE(decoded.Ok()) << decoded.Error();
  const json replayed = PlayBack(decoded.Value(), trace);
  EXPECT_GT(trace.size(), 500u);
  EXPECT_EQ(replayed, played) << "played:   " << played.dump() << "\nreplayed: " << replayed.dump();
  // A bot-like session of 60 shots is a few hundred bytes.
  EXPECT_LT(bytes.size(), 2048u);
}

}  // namespace
