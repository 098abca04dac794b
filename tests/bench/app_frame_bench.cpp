// Whole frames of the game as it runs (world, draw list, presenting, sound),
// idle and busy, with the allocations each makes; the window's drawing of a
// busy board; and the time from starting the program to its first frame on
// the screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>

#include "alloc_counter.h"
#include "app/game_app.h"
#include "app/runner/runner_protocol.h"
#include "bench_game.h"
#include "engine/backends/sdl/sdl_video.h"
#include "engine/core/log.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/grid.h"
#include "game/gameplay/number.h"
#include "support/booted_game.h"
#include "support/child_process.h"
#include "support/temp_dir.h"
#include "support/virtual_display.h"

namespace {
using namespace std::chrono_literals;

// The game started headless on a phone-sized screen, walked from its menu
// into a run past the start button, with a busy board of numbers. `Problem`
// says what went wrong on the way, empty when the game is where a benchmark
// needs it.
struct RunningGame {
  TestSupport::TempDir temp;
  std::unique_ptr<App::GameApp> app;
  std::unique_ptr<App::RunnerSession> session;
  Gameplay::GameController* controller = nullptr;
  Gameplay::Grid* grid = nullptr;
  std::string Problem;
  int shots = 0;
  int refills = 0;

  RunningGame() { Problem = Walk(); }
  std::string Walk() {
    Engine::Log::SetEcho(false);
    App::GameOptions options = Bench::GameOptions(temp / "data");
    Engine::Result<std::unique_ptr<App::GameApp>> started = App::GameApp::Start(options);
    if (!started) return "the game did not start: " + started.Error();
    app = started.Take();
    session = std::make_unique<App::RunnerSession>(*app);
    if (TestSupport::RunUntilBooted(*app) != "Menu") return "the game did not boot into its menu";
    if (!Click("PlayBtn")) return "the menu has no play button";
    if (!TestSupport::RunUntilScene(*app, "Gameplay")) return "the play button did not open the gameplay scene";
    app->RunFrames(1);
    if (!Click("StartBtn")) return "the gameplay scene has no start button";
    controller = app->World().FindObjectOfType<Gameplay::GameController>();
    grid = controller ? controller->Grid.Get() : nullptr;
    if (!grid || controller->State().Current() != Gameplay::GameState::State::PLAYING)
      return "the start button did not start a run";
    Refill();
    app->RunFrames(30);  // every sprite and glyph the board shows is made
    if (!Playing()) return "the run ended on its first board";
    return {};
  }
  bool Click(const std::string& name) {
    bool quit = false;
    return session->Handle(nlohmann::json{{"cmd", "click"}, {"name", name}}.dump(), quit)["ok"] == true;
  }
  bool Playing() const {
    const auto now = controller->State().Current();
    return now == Gameplay::GameState::State::PLAYING || now == Gameplay::GameState::State::BLOCKED;
  }
  int Numbers() const { return static_cast<int>(grid->Cells().size()); }
  // Every column filled to a third under the dead line, 8 and 16 in turn, so
  // that a shot of either merges with its column's end.
  void Refill() {
    ++refills;
    const bool sinking = grid->IsEnabled();
    grid->DoReset();
    grid->SetEnable(sinking);
    std::vector<Data::NumberData> numbers;
    for (int c = 0; c < grid->Size().x; ++c)
      for (int r = 0; r < grid->Size().y * 2 / 3; ++r) numbers.push_back({(r + c) % 2 ? 8 : 16, c, r});
    grid->Load(numbers, {0, grid->SizeInUnits().y * 0.5f});
    controller->State().Init(Gameplay::GameState::State::PLAYING);
  }
  // A shot into the next column whenever the last one has settled (merges and
  // slides); a fresh board every sixth shot.
  void BusyFrame() {
    if (controller->State().Current() == Gameplay::GameState::State::PLAYING) {
      if (++shots % 6 == 0) Refill();
      int column = shots % grid->Size().x;
      const Engine::Vector2Int end = grid->GetEmptyIndex(column);
      const auto* last =
          end.y > 0 ? dynamic_cast<const Gameplay::Number*>(grid->GetCellAt({column, end.y - 1})) : nullptr;
      controller->SetCurrentNumber(last && last->Value() == 8 ? 8 : 16);
      controller->State().ReplaceState(Gameplay::GameState::State::BLOCKED);
      if (!grid->Shoot(column, controller->CurrentNumber())) Refill();
    }
    app->RunFrame();
  }
};

void BM_GameFrame_Idle(benchmark::State& state) {
  RunningGame game;
  if (!game.Problem.empty()) return state.SkipWithError(game.Problem.c_str());
  // A few numbers at rest near the top; the board holds still, so that no
  // number of frames brings them down to the dead line.
  game.grid->DoReset();
  game.grid->SetEnable(false);
  game.grid->Load({{8, 0, 0}, {16, 1, 0}, {2, 2, 0}, {4, 2, 1}}, {0, game.grid->SizeInUnits().y * 0.5f});
  game.app->RunFrames(10);
  std::uint64_t before = Bench::AllocationCount();
  for (auto _ : state) game.app->RunFrame();
  state.counters["allocs/frame"] =
      static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
  if (game.app->World().ActiveSceneName() != "Gameplay" || !game.Playing() || game.Numbers() != 4)
    state.SkipWithError("the run did not stay on its four numbers at rest");
}
BENCHMARK(BM_GameFrame_Idle)->Unit(benchmark::kMicrosecond);

void BM_GameFrame_Busy(benchmark::State& state) {
  RunningGame game;
  if (!game.Problem.empty()) return state.SkipWithError(game.Problem.c_str());
  game.grid->SetEnable(false);
  for (int i = 0; i < 200; ++i) game.BusyFrame();  // pools and buffers reach their size
  if (game.shots < 3) return state.SkipWithError("no shot resolved while warming up");
  const int shotsBefore = game.shots;
  std::uint64_t before = Bench::AllocationCount();
  for (auto _ : state) game.BusyFrame();
  state.counters["allocs/frame"] =
      static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["shots"] = game.shots - shotsBefore;
  state.counters["numbers"] = game.Numbers();
  // A shot takes a few dozen frames to fly, merge and settle.
  if (!game.Playing())
    state.SkipWithError("the run ended: the frames measured a game-over screen");
  else if (state.iterations() >= 120 && game.shots == shotsBefore)
    state.SkipWithError("no shot resolved in the frames measured");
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
  if (!game.Problem.empty()) return state.SkipWithError(game.Problem.c_str());
  if (game.Numbers() < 3 * game.grid->Size().x) return state.SkipWithError("the board is not busy");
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
      if (made) {
        const Engine::Graphics& graphics = game.app->Drawing().Graphics();
        if (const Engine::Bitmap* pixels = graphics.TexturePixels(c.texture))
          it->second = video.CreateTexture(*pixels, Engine::Sampling::Bilinear);
        else if (auto coverage = graphics.TextureCoverage(c.texture))
          it->second = video.Textures().CreateCoverageTexture(coverage, Engine::Sampling::Bilinear);
      }
      c.texture = it->second;
    }
    if (std::any_of(ids.begin(), ids.end(), [](const auto& id) { return id.second == Engine::kNoTexture; })) {
      state.SkipWithError("the frame draws a texture the graphics do not hold");
    } else {
      video.Present(mapped);
      for (auto _ : state) video.Present(mapped);
    }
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
    std::unique_ptr<App::GameApp> app = App::GameApp::Start(options).Take();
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
