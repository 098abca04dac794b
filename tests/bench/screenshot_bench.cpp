// The runner's screenshot: a busy game frame at 1080 x 1920 drawn and encoded
// as PNG. Budget: 15 ms for the encoding, so a script that takes a picture
// every few frames is not held up by the file format.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "app/game_app.h"
#include "bench_game.h"
#include "engine/core/log.h"
#include "engine/render/png.h"
#include "support/temp_dir.h"

namespace {

constexpr double kEncodeBudgetMs = 15;

void BM_ScreenshotEncode(benchmark::State& state) {
  Engine::Log::SetEcho(false);
  TestSupport::TempDir temp;
  const App::GameOptions options = Bench::GameOptions(temp / "data");
  Engine::Result<std::unique_ptr<App::GameApp>> started = App::GameApp::Start(options);
  if (!started) return state.SkipWithError(started.Error().c_str());
  const std::unique_ptr<App::GameApp> app = started.Take();
  app->RunFrames(30);
  const Engine::Bitmap* frame = app->ScreenPixels();
  if (!frame || frame->width != 1080 || frame->height != 1920) return state.SkipWithError("no 1080 x 1920 frame");
  // Once untimed, so the buffers' first page faults do not count.
  benchmark::DoNotOptimize(Engine::EncodePng(*frame).data());
  std::size_t bytes = 0;
  double fastest = 1e9;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    std::vector<std::uint8_t> png = Engine::EncodePng(*frame);
    fastest =
        std::min(fastest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["KB"] = static_cast<double>(bytes) / 1024;
  state.counters["fastest_ms"] = fastest;
  // The fastest run is held to the budget: a loaded machine only ever makes a run slower.
  if (fastest > kEncodeBudgetMs) state.SkipWithError("the PNG encoding is over its 15 ms budget");
}
BENCHMARK(BM_ScreenshotEncode)->Unit(benchmark::kMillisecond);

}  // namespace
