#pragma once
// A whole game started in this process (the headless backend, the first
// scene's objects, the outside services' stand-ins) with a run under way, and
// helpers to drive it as a player would: shots, deaths, clicks by name, time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/runner/runner_protocol.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "game/framework/scene_manager.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/grid.h"
#include "stand_ins/stand_ins.h"
#include "support/booted_game.h"
#include "support/temp_dir.h"

namespace RunTests {

using nlohmann::json;
using State = Gameplay::GameState::State;

class RunFixture : public ::testing::Test {
 public:
  // A new game over this fixture's data folder; the ad stand-in as `ads` says.
  // It boots into the menu (or a saved run) and, for "Gameplay", goes on
  // through the menu's play button.
  void Start(const std::string& ads = "latency=0.2", const std::string& screen = "Gameplay") {
    session.reset();
    app.reset();
    App::GameOptions options;
    options.Seed = 11;
    options.DataDir = data.Path();
    options.AssetDir = UPSHOT_SOURCE_DIR "/assets";
    options.AdsOption = ads;
    options.DrawFrames = drawFrames;
    options.Screen = screenSize;
    Engine::Result<std::unique_ptr<App::GameApp>> started = App::GameApp::Start(options);
    ASSERT_TRUE(started.Ok()) << started.Error();
    app = started.Take();
    session = std::make_unique<App::RunnerSession>(*app);
    const std::string booted = TestSupport::RunUntilBooted(*app);
    ASSERT_FALSE(booted.empty()) << "the first scene never handed over";
    if (screen == "Gameplay" && booted == "Menu") {
      ASSERT_TRUE(Click("PlayBtn"));
    }
    Frames(1);
  }
  // Starts the game and the run behind the start button.
  void StartRun(const std::string& ads = "latency=0.2") {
    Start(ads);
    ASSERT_TRUE(Click("StartBtn"));
    ASSERT_EQ(Now(), State::PLAYING);
  }

  json Send(const json& request) {
    bool quit = false;
    return session->Handle(request.dump(), quit);
  }
  void Frames(int n) { app->RunFrames(n); }
  // Real time: frames of 1/60 s.
  void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }
  bool Click(const std::string& name) { return Send({{"cmd", "click"}, {"name", name}})["ok"] == true; }
  json Report() { return Send({{"cmd", "state"}}); }

  Engine::World& World() { return app->World(); }
  Gameplay::GameController* Controller() { return World().FindObjectOfType<Gameplay::GameController>(); }
  Vesk::SceneManager* Screens() { return World().FindObjectOfType<Vesk::SceneManager>(); }
  std::vector<std::string> Popups() { return Screens()->OpenPopups(); }
  template <class Popup>
  Popup* Find(const std::string& name) {
    return dynamic_cast<Popup*>(Screens()->FindPopup(name));
  }
  State Now() { return Controller()->State().Current(); }
  float TimeScale() { return World().Time().TimeScale(); }
  Vesk::ProfileService& Profile() { return *app->Profile(); }
  Sdk::SimulatedAdNetwork& Ads() { return app->StandIns().Ads(); }

  // Replaces the board; numbers at rest.
  void Board(const json& cells) { ASSERT_TRUE(Send({{"cmd", "set-board"}, {"cells", cells}})["ok"]) << cells.dump(); }
  // A column of `depth` numbers that never merge (2 and 4 in turn).
  static json Column(int column, int depth) {
    json cells = json::array();
    for (int y = 0; y < depth; ++y) cells.push_back({{"x", column}, {"y", y}, {"value", y % 2 ? 4 : 2}});
    return cells;
  }
  // A column deep enough to touch the dead line where the board starts; the run
  // ends on the next report of the contact.
  void Die() {
    Board(Column(0, kDeadlyDepth));
    for (int i = 0; i < 30 && Now() != State::GAMEOVER; ++i) Frames(1);
    ASSERT_EQ(Now(), State::GAMEOVER);
  }
  // Shoots `value` into `column` by dragging there, and lets the turn end.
  void Shoot(int column, int value) {
    ASSERT_TRUE(Send({{"cmd", "set-next"}, {"value", value}})["ok"]);
    json board = Report()["board"];
    double x = board["columnScreenX"][static_cast<size_t>(column)], y = board["shootScreenY"];
    Send({{"cmd", "press"}, {"x", x}, {"y", y}});
    Frames(1);
    Send({{"cmd", "release"}, {"x", x}, {"y", y}});
    Frames(2);
    for (int i = 0; i < 600 && Now() == State::BLOCKED; ++i) Frames(1);
  }
  // The saved run's numbers as "x,y=value", and its score.
  std::vector<std::string> SavedNumbers() {
    std::vector<std::string> out;
    if (const auto numbers = Profile().Numbers())
      for (const auto& n : *numbers)
        out.push_back(std::to_string(n.X) + "," + std::to_string(n.Y) + "=" + std::to_string(n.Value));
    return out;
  }

  // The clips played since the last call.
  std::vector<std::string> Played() {
    std::vector<std::string> names;
    Engine::RecordingAudio& audio = app->Headless()->GetAudio();
    for (const Engine::AudioCommand& c : audio.Commands())
      if (c.Kind == Engine::AudioCommand::Type::PlayClip) names.push_back(audio.ClipName(c.Clip));
    audio.Clear();
    return names;
  }
  static bool Has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
  }

  // Ends the run: the offer is declined with its close button as soon as it
  // shows, and the game-over popup is waited for until fully shown.
  void GameOverNow() {
    Die();
    Seconds(1.3);
    ASSERT_EQ(Popups(), std::vector<std::string>{"OMC"});
    if (!Click("CloseBtn")) {
      Seconds(2.6);
      ASSERT_TRUE(Click("CloseBtn"));
    }
    Seconds(0.3 + 1.05 + 0.55);
    ASSERT_EQ(Popups(), std::vector<std::string>{"GameOver"});
  }

  static constexpr int kDeadlyDepth = 8;
  // False: frames build no picture (long random sessions that look at none).
  bool drawFrames = true;
  // The screen's size in pixels, for the next Start.
  Engine::Vector2Int screenSize{1080, 1920};

  TestSupport::TempDir data;
  std::unique_ptr<App::GameApp> app;
  std::unique_ptr<App::RunnerSession> session;
};

}  // namespace RunTests
