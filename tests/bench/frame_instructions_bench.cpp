// The frames scripts/callgrind_budget.sh counts the instructions of, under
// callgrind: a drawn idle menu, a drawn board of numbers at rest (sinking,
// no shot), and a drawn busy board (a shot resolving in every frame), each
// after warm-up frames and each dumped as a callgrind report of its own
// named "<scene>/<frames>". Outside callgrind it runs the same frames and
// checks each measures what its name says, so a broken scene fails here.
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <string>

#include "app/game_app.h"
#include "app/runner/runner_run.h"
#include "bench_game.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/framework/scene_manager.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/grid.h"
#include "support/booted_game.h"
#include "support/temp_dir.h"

namespace {
using State = Gameplay::GameState::State;

constexpr int kMeasuredFrames = 60;

// Counts only the frames `run` takes, and dumps them under `name`.
template <class Run>
void Counted(const std::string& name, Run&& run) {
  CALLGRIND_TOGGLE_COLLECT;
  run();
  CALLGRIND_TOGGLE_COLLECT;
  std::string label = name + "/" + std::to_string(kMeasuredFrames);
  CALLGRIND_DUMP_STATS_AT(label.c_str());
}

bool Click(App::GameApp& app, const std::string& name) {
  Engine::UIRect* rect = App::FindClickTarget(app.World(), name);
  if (!rect) return false;
  Engine::Vector2 centre = rect->GetScreenRect().Center();
  app.PushInput(Engine::PlatformEvent::PointerDown(0, centre));
  app.RunFrames(1);
  app.PushInput(Engine::PlatformEvent::PointerUp(0, centre));
  app.RunFrames(1);
  return true;
}

std::string MeasureScenes() {
  Engine::Log::SetEcho(false);
  TestSupport::TempDir temp;
  const App::GameOptions options = Bench::GameOptions(temp / "data", 7, {1080, 1920}, "fill=0");
  Engine::Result<std::unique_ptr<App::GameApp>> started = App::GameApp::Start(options);
  if (!started) return started.Error();
  const std::unique_ptr<App::GameApp> app = started.Take();
  if (TestSupport::RunUntilBooted(*app) != "Menu") return "the game did not boot into its menu";

  app->RunFrames(120);  // the menu's first sprites and glyphs are made
  Counted("idle-menu", [&] { app->RunFrames(kMeasuredFrames); });
  if (app->World().ActiveSceneName() != "Menu") return "the idle menu left the menu";

  if (!Click(*app, "PlayBtn")) return "no play button";
  app->RunFrames(5);
  if (!Click(*app, "StartBtn")) return "no start button";
  auto* controller = app->World().FindObjectOfType<Gameplay::GameController>();
  if (!controller || controller->State().Current() != State::PLAYING) return "the run did not start";
  Gameplay::Grid* grid = controller->Grid.Get();

  // Numbers at rest in the top rows; the board sinks.
  grid->DoReset();
  std::vector<Data::NumberData> numbers;
  for (int c = 0; c < grid->Size().x; ++c)
    for (int r = 0; r < 3; ++r) numbers.push_back({2 << ((r + c) % 6), c, r});
  grid->Load(numbers, {0, grid->SizeInUnits().y * 0.5f});
  app->RunFrames(60);
  Counted("idle-board", [&] { app->RunFrames(kMeasuredFrames); });
  if (controller->State().Current() != State::PLAYING) return "the idle board's run ended";
  if (grid->Cells().size() != numbers.size()) return "numbers of the idle board moved or merged";

  // A shot whenever the last one has settled, into columns of alternating
  // values: merges and slides in flight in most frames.
  grid->SetEnable(false);
  int shots = 0, busyFrames = 0;
  auto refill = [&] {
    grid->DoReset();
    std::vector<Data::NumberData> stack;
    for (int c = 0; c < grid->Size().x; ++c)
      for (int r = 0; r < grid->Size().y - 3; ++r) stack.push_back({(r + c) % 2 ? 8 : 16, c, r});
    grid->Load(stack, {0, grid->SizeInUnits().y * 0.5f});
    controller->State().Init(State::PLAYING);
  };
  auto busyFrame = [&] {
    if (controller->State().Current() == State::PLAYING) {
      if (++shots % 6 == 0) refill();
      int column = shots % grid->Size().x;
      controller->SetCurrentNumber(grid->GetCellAt({column, 0}) ? 16 : 8);
      controller->State().ReplaceState(State::BLOCKED);
      if (!grid->Shoot(column, controller->CurrentNumber())) refill();
    } else {
      ++busyFrames;
    }
    app->RunFrame();
  };
  refill();
  for (int i = 0; i < 120; ++i) busyFrame();
  busyFrames = 0;
  Counted("busy-board", [&] {
    for (int i = 0; i < kMeasuredFrames; ++i) busyFrame();
  });
  if (busyFrames < kMeasuredFrames / 2) return "the busy board resolved shots in too few frames";
  return {};
}

void BM_DrawnFrameInstructions(benchmark::State& state) {
  for (auto _ : state) {
    std::string failed = MeasureScenes();
    if (!failed.empty()) return state.SkipWithError(failed.c_str());
  }
}
BENCHMARK(BM_DrawnFrameInstructions)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
