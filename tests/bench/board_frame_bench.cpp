// One frame of a busy board: every column full to the dead line except one
// slot each, merges and slides in flight.
#include <benchmark/benchmark.h>

#include "content/gameplay_scene.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/gameplay/dead_zone.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/grid.h"
#include "game/utils/xrandom.h"

namespace {

struct BusyBoard {
  Engine::World world;
  Gameplay::GameController* controller = nullptr;
  Gameplay::Grid* grid = nullptr;
  int shots = 0;

  BusyBoard() {
    Engine::Log::SetEcho(false);
    Utils::XRandom::Seed(7);
    world.SetScreenSize({1080, 1920});
    world.RegisterScene("Gameplay", [](Engine::World& w) { Content::BuildGameplayScene(w); });
    world.LoadScene("Gameplay");
    world.Frame(1.0 / 60);
    controller = world.FindObjectOfType<Gameplay::GameController>();
    grid = controller->Grid.Get();
    controller->Resume();
    // The numbers sit on the dead line: measured here is the board, not the end of the run.
    controller->DeadZone->GameController = nullptr;
    grid->SetEnable(false);
    Refill();
  }
  // Columns of alternating values with one gap each; a shot into any column
  // then merges and sets the numbers below sliding.
  void Refill() {
    grid->DoReset();
    grid->SetEnable(false);
    std::vector<Data::NumberData> numbers;
    for (int c = 0; c < grid->Size().x; ++c)
      for (int r = 0; r < grid->Size().y - 1; ++r) numbers.push_back({(r + c) % 2 ? 8 : 16, c, r});
    grid->Load(numbers, {0, grid->SizeInUnits().y * 0.5f});
    controller->State().Init(Gameplay::GameState::State::PLAYING);
  }
  void Step() {
    if (controller->State().Current() == Gameplay::GameState::State::PLAYING) {
      if (++shots % 6 == 0) Refill();
      int column = shots % grid->Size().x;
      controller->SetCurrentNumber(grid->GetCellAt({column, 0}) ? 16 : 8);
      controller->State().ReplaceState(Gameplay::GameState::State::BLOCKED);
      if (!grid->Shoot(column, controller->CurrentNumber())) Refill();
    }
    world.Frame(1.0 / 60);
  }
};

void BM_BusyBoardFrame(benchmark::State& state) {
  BusyBoard board;
  for (auto _ : state) board.Step();
  state.counters["objects"] = static_cast<double>(board.world.ObjectCount());
}
BENCHMARK(BM_BusyBoardFrame);

}  // namespace
