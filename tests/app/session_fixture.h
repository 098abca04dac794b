#pragma once
// A game started in this process with a runner session on it, for tests that
// speak the runner's protocol without a separate process.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/game_app.h"
#include "app/runner/runner_protocol.h"
#include "support/booted_game.h"
#include "support/temp_dir.h"

namespace TestSupport {

class SessionTest : public ::testing::Test {
 protected:
  // Starts the game on a screen of this size and boots it into the menu (or a
  // saved run); false (with a failure) when it does not start.
  // Without `boot`, no frame has run yet.
  bool StartGame(Engine::Vector2Int screen = {540, 960}, App::GameOptions options = {}, bool boot = true) {
    options.Seed = 7;
    options.Screen = screen;
    options.DataDir = temp / "data";
    options.AssetDir = UPSHOT_SOURCE_DIR "/assets";
    Engine::Result<std::unique_ptr<App::GameApp>> started = App::GameApp::Start(options);
    EXPECT_TRUE(started.Ok()) << started.Error();
    if (started) app = started.Take();
    if (!app) return false;
    session = std::make_unique<App::RunnerSession>(*app);
    if (!boot) return true;
    booted = TestSupport::RunUntilBooted(*app);
    EXPECT_FALSE(booted.empty()) << "the first scene never handed over";
    return !booted.empty();
  }
  nlohmann::json Send(const nlohmann::json& request) {
    bool quit = false;
    return session->Handle(request.dump(), quit);
  }
  // Sends and expects an ok answer.
  nlohmann::json Ok(const nlohmann::json& request) {
    nlohmann::json answer = Send(request);
    EXPECT_EQ(answer["ok"], true) << request.dump() << " -> " << answer.dump();
    return answer;
  }
  void Frames(int n) { Ok({{"cmd", "frames"}, {"n", n}}); }
  // From the menu's play button, the run started from behind its start button.
  void StartRun() {
    if (booted == "Menu") Ok({{"cmd", "click"}, {"name", "PlayBtn"}});
    Frames(1);
    Ok({{"cmd", "click"}, {"name", "StartBtn"}});
  }
  nlohmann::json State() { return Ok({{"cmd", "state"}}); }

  TempDir temp;
  std::string booted;  // the scene the first scene handed over to
  std::unique_ptr<App::GameApp> app;
  std::unique_ptr<App::RunnerSession> session;
};

}  // namespace TestSupport
