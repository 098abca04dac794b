// The window showing a frame of a run (a full board) at 540 x 960 on an X
// server without a GPU (Xvfb): on the renderer the window picks by itself,
// and on SDL's OpenGL renderer forced with SDL_RENDER_DRIVER (Mesa's software
// rasteriser). The picked renderer must show a frame in under a quarter of a
// 60 Hz refresh; its label says which renderer it is.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "app/game_app.h"
#include "app/game_drawing.h"
#include "app/runner/runner_protocol.h"
#include "bench_game.h"
#include "engine/backends/sdl/sdl_video.h"
#include "engine/core/log.h"
#include "game/services/config_loader.h"
#include "tests/support/temp_dir.h"
#include "tests/support/virtual_display.h"

namespace {

constexpr double kPickedBudgetMs = 4.0;

// A run started headless at the window's size, nine numbers in every column
// (of ten slots), settled.
struct FullBoard {
  TestSupport::TempDir temp;
  std::unique_ptr<App::GameApp> app;
  std::string problem;  // the first request the game refused

  FullBoard() {
    Engine::Log::SetEcho(false);
    const App::GameOptions options = Bench::GameOptions(temp / "data", 7, {540, 960});
    app = App::GameApp::Start(options).Take();
    App::RunnerSession runner(*app);
    bool quit = false;
    std::string cells;
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 9; ++y)
        cells += (cells.empty() ? "" : ",") + std::string(R"({"x":)") + std::to_string(x) + R"(,"y":)" +
                 std::to_string(y) + R"(,"value":)" + std::to_string(2 << ((x + y) % 9)) + "}";
    for (const std::string& line :
         {std::string(R"({"cmd":"frames","n":30})"), std::string(R"({"cmd":"click","name":"PlayBtn"})"),
          std::string(R"({"cmd":"frames","n":2})"), std::string(R"({"cmd":"click","name":"StartBtn"})"),
          std::string(R"({"cmd":"frames","n":60})"), R"({"cmd":"set-board","cells":[)" + cells + "]}",
          std::string(R"({"cmd":"frames","n":30})")})
      if (nlohmann::json answer = runner.Handle(line, quit); problem.empty() && answer["ok"] != true)
        problem = answer.dump();
  }
};

void BM_WindowPresent_Renderer(benchmark::State& state) {
  const bool forcedOpenGl = state.range(0) == 1;
  TestSupport::VirtualDisplay display;
  if (display.Name().empty()) {
    state.SkipWithError("Xvfb is not there");
    return;
  }
  setenv("DISPLAY", display.Name().c_str(), 1);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, forcedOpenGl ? "opengl" : "");
  FullBoard game;
  Engine::Result<Vesk::ThemeConfig> themes = Vesk::LoadThemeConfig(UPSHOT_ASSET_DIR);
  if (!game.app || !game.problem.empty() || !themes.Ok() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(("the game or the window did not start: " + game.problem).c_str());
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 540, 960, 0);
  double meanMs = 0;
  {
    Engine::SdlVideo video(window, {540, 960});
    // The run's world drawn into the window: textures made on its renderer.
    App::GameDrawing drawing(game.app->World(), video, Content::SpriteCatalog::ForThemes(themes.Value()), false);
    auto present = [&] {
      drawing.Graphics().RenderFrame();
      video.Present(drawing.Graphics().LastFrame());
    };
    for (int i = 0; i < 3; ++i) present();  // every sprite and glyph made
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) present();
    meanMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
             static_cast<double>(state.iterations());
    state.SetLabel(video.DriverName() + (video.DrawsInSoftware() ? ", drawn by ours" : "") +
                   (video.TurnedDown().empty() ? "" : ", turned down: " + video.TurnedDown()));
    state.counters["commands"] = static_cast<double>(drawing.Graphics().LastFrame().commands.size());
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
  if (!forcedOpenGl && meanMs > kPickedBudgetMs)
    state.SkipWithError(("the picked renderer takes " + std::to_string(meanMs) + " ms a frame, over its " +
                         std::to_string(kPickedBudgetMs) + " ms")
                            .c_str());
}
// 0: the renderer the window picks; 1: OpenGL, forced.
BENCHMARK(BM_WindowPresent_Renderer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
