// One frame of the board: busy (every column full to the dead line except one
// slot each, merges and slides in flight) and at rest; for boards of 50, 200
// and 800 numbers too, to show how the cost grows. Each reports the heap
// allocations a frame makes.
#include <benchmark/benchmark.h>

#include <chrono>

#include "content/gameplay_scene.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/gameplay/dead_zone.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/grid.h"
#include "game/utils/xrandom.h"
#include "tests/bench/alloc_counter.h"

namespace {

struct Board {
  Engine::World world;
  Gameplay::GameController* controller = nullptr;
  Gameplay::Grid* grid = nullptr;
  int shots = 0;

  // `columns` sets the size: the rows follow from the screen (about twice as
  // many), so 5 columns hold about 50 numbers, 10 about 200 and 17 about 800.
  explicit Board(int columns) {
    Engine::Log::SetEcho(false);
    Utils::XRandom::Seed(7);
    world.SetScreenSize({1080, 1920});
    world.RegisterScene("Gameplay", [columns](Engine::World& w) {
      Content::BuildGameplayScene(w);
      w.FindObjectOfType<Gameplay::GameController>()->Column = columns;
    });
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
  int Numbers() const { return static_cast<int>(grid->Cells().size()); }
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
  void Shoot() {
    if (controller->State().Current() != Gameplay::GameState::State::PLAYING) return;
    if (++shots % 6 == 0) Refill();
    int column = shots % grid->Size().x;
    controller->SetCurrentNumber(grid->GetCellAt({column, 0}) ? 16 : 8);
    controller->State().ReplaceState(Gameplay::GameState::State::BLOCKED);
    if (!grid->Shoot(column, controller->CurrentNumber())) Refill();
  }
};

benchmark::Counter PerIteration(uint64_t n) {
  return benchmark::Counter(static_cast<double>(n), benchmark::Counter::kAvgIterations);
}

void Report(benchmark::State& state, Board& board, uint64_t frameAllocations) {
  state.counters["objects"] = static_cast<double>(board.world.ObjectCount());
  state.counters["numbers"] = board.Numbers();
  state.counters["allocs/frame"] = PerIteration(frameAllocations);
}

void BM_BusyBoardFrame(benchmark::State& state) {
  Board board(static_cast<int>(state.range(0)));
  uint64_t shotAllocations = 0, frameAllocations = 0;
  for (auto _ : state) {
    uint64_t before = Bench::AllocationCount();
    board.Shoot();  // the game's own work of starting a shot is timed too
    uint64_t shot = Bench::AllocationCount();
    board.world.Frame(1.0 / 60);
    shotAllocations += shot - before;
    frameAllocations += Bench::AllocationCount() - shot;
  }
  Report(state, board, frameAllocations);
  state.counters["allocs/shot"] = PerIteration(shotAllocations);
}
BENCHMARK(BM_BusyBoardFrame)->Arg(5)->ArgName("columns");

// The frame alone, timed by hand so that refilling the board between shots
// does not count: how the frame's cost grows with the number of numbers.
void BM_BusyBoardFrameOnly(benchmark::State& state) {
  Board board(static_cast<int>(state.range(0)));
  uint64_t frameAllocations = 0;
  for (auto _ : state) {
    board.Shoot();
    uint64_t before = Bench::AllocationCount();
    auto start = std::chrono::steady_clock::now();
    board.world.Frame(1.0 / 60);
    auto end = std::chrono::steady_clock::now();
    frameAllocations += Bench::AllocationCount() - before;
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  Report(state, board, frameAllocations);
}
BENCHMARK(BM_BusyBoardFrameOnly)->Arg(5)->Arg(10)->Arg(17)->ArgName("columns")->UseManualTime();

// Nothing moves: what the engine costs when the game has nothing to do.
void BM_BoardAtRestFrame(benchmark::State& state) {
  Board board(static_cast<int>(state.range(0)));
  for (int i = 0; i < 120; ++i) board.world.Frame(1.0 / 60);  // let everything settle
  uint64_t allocations = 0;
  for (auto _ : state) {
    uint64_t before = Bench::AllocationCount();
    board.world.Frame(1.0 / 60);
    allocations += Bench::AllocationCount() - before;
  }
  Report(state, board, allocations);
}
BENCHMARK(BM_BoardAtRestFrame)->Arg(5)->Arg(17)->ArgName("columns");

}  // namespace
