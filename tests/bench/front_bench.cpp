// The game's front: a whole start (the first scene, the services, the menu),
// the theme shop opened and closed (five entries made and destroyed), and one
// frame of the menu with its pulsing play button.
#include <benchmark/benchmark.h>

#include <string>

#include "app/game_app.h"
#include "engine/core/world.h"
#include "game/framework/scene_manager.h"
#include "tests/support/temp_dir.h"

namespace {

std::unique_ptr<App::GameApp> StartGame(const TestSupport::TempDir& dir) {
  App::GameOptions options;
  options.Seed = 1;
  options.DataDir = dir.Path();
  options.AssetDir = UPSHOT_ASSET_DIR;
  Engine::Result<std::unique_ptr<App::GameApp>> started = App::GameApp::Start(options);
  return started ? started.Take() : nullptr;
}

bool RunToMenu(App::GameApp& app) {
  for (int frame = 0; frame < 600; ++frame) {
    if (app.World().ActiveSceneName() == "Menu") return true;
    app.RunFrames(1);
  }
  return false;
}

// From nothing to the menu's first frame: the sounds made, the services started.
void BM_StartToTheMenu(benchmark::State& state) {
  TestSupport::TempDir dir;
  for (auto _ : state) {
    auto app = StartGame(dir);
    if (!app || !RunToMenu(*app)) state.SkipWithError("the game did not reach its menu");
  }
}
BENCHMARK(BM_StartToTheMenu)->Unit(benchmark::kMillisecond);

void BM_ThemeShopOpenAndClose(benchmark::State& state) {
  TestSupport::TempDir dir;
  auto app = StartGame(dir);
  if (!app || !RunToMenu(*app)) return state.SkipWithError("the game did not reach its menu");
  app->RunFrames(1);
  Vesk::SceneManager* manager = app->World().FindObjectOfType<Vesk::SceneManager>();
  for (auto _ : state) {
    manager->Popup("Theme", false);
    manager->Close(false);
    app->RunFrames(1);  // the entries go at the end of the frame
  }
}
BENCHMARK(BM_ThemeShopOpenAndClose)->Unit(benchmark::kMicrosecond);

void BM_MenuFrame(benchmark::State& state) {
  TestSupport::TempDir dir;
  auto app = StartGame(dir);
  if (!app || !RunToMenu(*app)) return state.SkipWithError("the game did not reach its menu");
  for (auto _ : state) app->RunFrames(1);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
