// The end of a run: the picture of the screen taken at the death (the last
// frame drawn again in software; or, with no drawing, the scene drawn anew),
// opening the game-over popup made before, and a frame of the gameplay screen
// once the run has ended, under its popups with the clock stopped.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "app/game_app.h"
#include "app/runner/runner_protocol.h"
#include "bench_game.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/graphics.h"
#include "game/framework/scene_manager.h"
#include "game/gameplay/screenshot.h"
#include "game/screens/popups/game_over.h"
#include "tests/support/booted_game.h"
#include "tests/support/temp_dir.h"

namespace {
using nlohmann::json;

// A run with a board of numbers, optionally drawn every frame.
struct Run {
  explicit Run(bool drawn) {
    Engine::Log::SetEcho(false);
    App::GameOptions options = Bench::GameOptions(data.Path(), 3, {1080, 1920}, "fill=0");
    app = App::GameApp::Start(options).Take();
    session = std::make_unique<App::RunnerSession>(*app);
    if (drawn) {
      graphics = std::make_unique<Engine::Graphics>(app->World(), none);
      app->World().OnRender = [this](Engine::World&) { graphics->RenderFrame(); };
    }
    Problem = Walk();
  }
  // Through the menu into a run with five rows of numbers; what went wrong on the way.
  std::string Walk() {
    if (!app) return "the game did not start";
    if (TestSupport::RunUntilBooted(*app) != "Menu") return "the game did not boot into its menu";
    if (!Send({{"cmd", "click"}, {"name", "PlayBtn"}}) || !TestSupport::RunUntilScene(*app, "Gameplay"))
      return "the menu's play button did not open the gameplay scene";
    Send({{"cmd", "frames"}, {"n", 1}});
    if (!Send({{"cmd", "click"}, {"name", "StartBtn"}})) return "the gameplay scene has no start button";
    json cells = json::array();
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 5; ++y) cells.push_back({{"x", x}, {"y", y}, {"value", 2 << ((x + 2 * y) % 6)}});
    if (!Send({{"cmd", "set-board"}, {"cells", cells}})) return "the board took no numbers";
    Send({{"cmd", "frames"}, {"n", 2}});
    return {};
  }
  // The game's state as the runner reports it.
  json Report() {
    bool quit = false;
    return session->Handle(json{{"cmd", "state"}}.dump(), quit);
  }
  ~Run() {
    if (graphics) app->World().OnRender = nullptr;
  }
  bool Send(const json& request) {
    bool quit = false;
    return session->Handle(request.dump(), quit)["ok"] == true;
  }

  TestSupport::TempDir data;
  std::unique_ptr<App::GameApp> app;
  std::unique_ptr<App::RunnerSession> session;
  Engine::NullRenderBackend none;
  std::unique_ptr<Engine::Graphics> graphics;
  std::string Problem;
};

void BM_CaptureAtTheDeath(benchmark::State& state) {
  Run run(state.range(0) == 1);
  if (!run.Problem.empty()) return state.SkipWithError(run.Problem.c_str());
  for (auto _ : state) {
    auto shot = Gameplay::Screenshot::Capture(run.app->World());
    benchmark::DoNotOptimize(shot->Pixels());
  }
}
// 1: the world draws (its last frame again); 0: it does not (the scene drawn anew).
BENCHMARK(BM_CaptureAtTheDeath)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_GameOverPopupReopen(benchmark::State& state) {
  Run run(true);
  if (!run.Problem.empty()) return state.SkipWithError(run.Problem.c_str());
  Vesk::SceneManager* screens = run.app->World().FindObjectOfType<Vesk::SceneManager>();
  auto record = std::make_shared<Scenes::Popups::GameOver::Data>();
  record->Score = 1234;
  record->Screenshot = Gameplay::Screenshot::Capture(run.app->World());
  screens->Popup("GameOver", false, record);
  screens->Close(false);
  for (auto _ : state) {
    screens->Popup("GameOver", false, record);
    screens->Close(false);
  }
}
BENCHMARK(BM_GameOverPopupReopen);

void BM_FrameAtTheEndOfARun(benchmark::State& state) {
  Run run(false);
  if (!run.Problem.empty()) return state.SkipWithError(run.Problem.c_str());
  json cells = json::array();
  for (int y = 0; y < 8; ++y) cells.push_back({{"x", 0}, {"y", y}, {"value", y % 2 ? 4 : 2}});
  run.Send({{"cmd", "set-board"}, {"cells", cells}});
  run.Send({{"cmd", "frames"}, {"n", 90}});  // dead, the offer up; later the game-over popup
  const json report = run.Report();
  if (report["state"] != "GAMEOVER" || report["popups"].empty())
    return state.SkipWithError(("the run did not end under a popup: " + report.dump()).c_str());
  for (auto _ : state) run.app->RunFrames(1);
}
BENCHMARK(BM_FrameAtTheEndOfARun)->Unit(benchmark::kMicrosecond);

}  // namespace
