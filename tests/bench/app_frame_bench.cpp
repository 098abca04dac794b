// Whole frames of the game as it runs (world, draw list, presenting, sound),
// idle and busy, with the allocations each makes; the window's drawing of a
// busy board; and the time from starting the program to its first frame on
// the screen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>

#include "alloc_counter.h"
#include "app/game_app.h"
#include "engine/backends/sdl/sdl_video.h"
#include "engine/core/log.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/grid.h"
#include "support/child_process.h"
#include "support/temp_dir.h"
#include "support/virtual_display.h"

namespace {
using namespace std::chrono_literals;

// The game started headless on a phone-sized screen, past its start button,
// with every column full to one slot under the dead line.
struct RunningGame {
  TestSupport::TempDir temp;
  std::unique_ptr<App::GameApp> app;
  Gameplay::GameController* controller = nullptr;
  Gameplay::Grid* grid = nullptr;
  int shots = 0;

  RunningGame() {
    Engine::Log::SetEcho(false);
    App::GameOptions options;
    options.Seed = 7;
    options.DataDir = temp / "data";
    options.AssetDir = UPSHOT_ASSET_DIR;
    std::string error;
    app = App::GameApp::Start(options, error);
    app->RunFrames(2);
    controller = app->World().FindObjectOfType<Gameplay::GameController>();
    grid = controller->Grid.Get();
    controller->Resume();
    Refill();
    app->RunFrames(30);  // every sprite and glyph the board shows is made
  }
  void Refill() {
    grid->DoReset();
    std::vector<Data::NumberData> numbers;
    for (int c = 0; c < grid->Size().x; ++c)
      for (int r = 0; r < grid->Size().y - 1; ++r) numbers.push_back({(r + c) % 2 ? 8 : 16, c, r});
    grid->Load(numbers, {0, grid->SizeInUnits().y * 0.5f});
    controller->State().Init(Gameplay::GameState::State::PLAYING);
  }
  // A shot into a column whenever the last one has settled: merges and slides.
  void BusyFrame() {
    if (controller->State().Current() == Gameplay::GameState::State::PLAYING) {
      if (++shots % 6 == 0) Refill();
      int column = shots % grid->Size().x;
      controller->SetCurrentNumber(grid->GetCellAt({column, 0}) ? 16 : 8);
      controller->State().ReplaceState(Gameplay::GameState::State::BLOCKED);
      if (!grid->Shoot(column, controller->CurrentNumber())) Refill();
    }
    app->RunFrame();
  }
};

void BM_GameFrame_Idle(benchmark::State& state) {
  RunningGame game;
  // A few numbers at rest near the top: the board only sinks.
  game.grid->DoReset();
  game.grid->Load({{8, 0, 0}, {16, 1, 0}, {2, 2, 0}, {4, 2, 1}}, {0, game.grid->SizeInUnits().y * 0.5f});
  game.app->RunFrames(10);
  std::uint64_t before = Bench::AllocationCount();
  for (auto _ : state) game.app->RunFrame();
  state.counters["allocs/frame"] =
      static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GameFrame_Idle)->Unit(benchmark::kMicrosecond);

void BM_GameFrame_Busy(benchmark::State& state) {
  RunningGame game;
  game.grid->SetEnable(false);
  for (int i = 0; i < 200; ++i) game.BusyFrame();  // pools and buffers reach their size
  std::uint64_t before = Bench::AllocationCount();
  for (auto _ : state) game.BusyFrame();
  state.counters["allocs/frame"] =
      static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GameFrame_Busy)->Unit(benchmark::kMicrosecond);

// The busy board's draw list shown by the window at 540 x 960: on SDL's
// software renderer (an offscreen window; our software renderer draws, SDL
// shows the picture), and on the renderer SDL picks on a virtual X display
// (OpenGL through Mesa's software rasteriser on this machine).
void BM_WindowPresent_BusyBoard(benchmark::State& state) {
  const bool software = state.range(0) == 0;
  std::unique_ptr<TestSupport::VirtualDisplay> display;
  if (software) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  } else {
    display = std::make_unique<TestSupport::VirtualDisplay>();
    setenv("DISPLAY", display->Name().c_str(), 1);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
  }
  RunningGame game;
  game.grid->SetEnable(false);
  const Engine::DrawList frame = game.app->Drawing().Graphics().LastFrame();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 540, 960, 0);
  {
    Engine::SdlVideo video(window, {540, 960});
    // The frame's textures made on this renderer, and the frame at its size.
    std::map<Engine::TextureId, Engine::TextureId> ids;
    Engine::DrawList mapped = frame;
    float scale = 540.0f / static_cast<float>(frame.size.x);
    mapped.size = {540, 960};
    for (Engine::DrawCommand& c : mapped.commands) {
      c.dst = {c.dst.x * scale, c.dst.y * scale, c.dst.w * scale, c.dst.h * scale};
      if (c.texture == Engine::kNoTexture) continue;
      auto [it, made] = ids.try_emplace(c.texture, Engine::kNoTexture);
      if (made)
        it->second =
            video.CreateTexture(*game.app->Drawing().Graphics().TexturePixels(c.texture), Engine::Sampling::Bilinear);
      c.texture = it->second;
    }
    video.Present(mapped);
    for (auto _ : state) video.Present(mapped);
    state.SetLabel(video.DriverName() + (video.DrawsInSoftware() ? ", drawn by ours" : ""));
    state.counters["commands"] = static_cast<double>(mapped.commands.size());
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_WindowPresent_BusyBoard)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The game's own part of start-up, without a window: services, the scene,
// and the first frame with the sprites it shows drawn (the sounds are made
// meanwhile on their thread, as in the window).
void BM_GameStartToFirstFrame_Headless(benchmark::State& state) {
  TestSupport::TempDir temp;
  for (auto _ : state) {
    App::GameOptions options;
    options.Seed = 7;
    options.Screen = {540, 960};
    options.DataDir = temp / "data";
    options.AssetDir = UPSHOT_ASSET_DIR;
    options.SoundsInBackground = true;
    std::string error;
    auto app = App::GameApp::Start(options, error);
    app->RunFrame();
    benchmark::DoNotOptimize(app->Drawing().SpritesMade());
    state.PauseTiming();
    app.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GameStartToFirstFrame_Headless)->Unit(benchmark::kMillisecond);

// From starting the program to its first frame shown in a window (on Xvfb):
// the answer to a request for one frame comes once that frame is presented.
void BM_ProcessStartToFirstFrame(benchmark::State& state) {
  TestSupport::VirtualDisplay display;
  if (display.Name().empty()) {
    state.SkipWithError("Xvfb is not there");
    return;
  }
  TestSupport::TempDir temp;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    TestSupport::ChildProcess game({UPSHOT_BINARY, "--control", "--data-dir", (temp / "data").string()},
                                   {{"DISPLAY", display.Name()}, {"SDL_AUDIODRIVER", "dummy"}}, temp / "err");
    game.WriteLine(R"({"cmd":"frames","n":1})");
    bool answered = game.ReadLine(30s).has_value();
    auto shown = std::chrono::steady_clock::now();
    game.WriteLine(R"({"cmd":"quit"})");
    game.Wait(30s);
    if (!answered) {
      state.SkipWithError("the window did not answer");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
  }
}
BENCHMARK(BM_ProcessStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
