// Autoplay's speed: whole runs played in-process by each bot (the game's
// frames and the bot's choices), and the greedy bot's look-ahead on its own.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "app/autoplay/bots.h"
#include "app/autoplay/session.h"
#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace {

// One session of `runs` runs (autoplay's default), its start included;
// counters per run and per frame.
void PlayRuns(benchmark::State& state, const char* bot) {
  Engine::Log::SetEcho(false);
  TestSupport::TempDir dir;
  int runs = static_cast<int>(state.range(0));
  int64_t frames = 0, total = 0;
  uint64_t seed = 1;
  for (auto _ : state) {
    App::SessionPlan plan;
    plan.Runs = runs;
    plan.Seed = seed;
    seed += static_cast<uint64_t>(runs);
    plan.Bot = bot;
    plan.DataDir = dir / "data";
    if (const Engine::Status played = App::PlaySession(plan, [&](const App::RunRecord& r) { frames += r.Frames; });
        !played)
      state.SkipWithError(played.Error().c_str());
    total += runs;
  }
  state.counters["runs/min"] = benchmark::Counter(static_cast<double>(total) * 60, benchmark::Counter::kIsRate);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["frames/run"] = static_cast<double>(frames) / static_cast<double>(std::max<int64_t>(total, 1));
}

void BM_AutoplayGreedyRuns(benchmark::State& state) { PlayRuns(state, "greedy"); }
void BM_AutoplayRandomRuns(benchmark::State& state) { PlayRuns(state, "random"); }
BENCHMARK(BM_AutoplayGreedyRuns)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoplayRandomRuns)->Arg(50)->Unit(benchmark::kMillisecond);

// The greedy choice on a half-full board of small numbers: five look-aheads.
void BM_GreedyChoice(benchmark::State& state) {
  std::mt19937 rng(5);
  std::vector<App::BoardCopy> boards;
  for (int i = 0; i < 64; ++i) {
    App::BoardCopy b(5, 9);
    for (int k = 0; k < 5; ++k)
      for (int r = std::uniform_int_distribution<int>(2, 6)(rng); r-- > 0;)
        b.Set(k, r, 2 << std::uniform_int_distribution<int>(0, 5)(rng));
    boards.push_back(b);
  }
  App::GreedyBot bot;
  App::BotRandom random(1);
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(bot.ChooseColumn(boards[i++ % boards.size()], 8, random));
}
BENCHMARK(BM_GreedyChoice);

}  // namespace
