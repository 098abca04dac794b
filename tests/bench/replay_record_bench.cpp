// What keeping a session as a replay costs a frame: whole frames of a run
// with and without the recorder (the allocations each makes), and the
// recorder's own work alone (the frame added to the tape, a checkpoint every
// 60th frame) beside a frame's.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "alloc_counter.h"
#include "app/game_app.h"
#include "app/replay_session.h"
#include "app/runner/runner_protocol.h"
#include "bench_game.h"
#include "engine/backend/frame_ticks.h"
#include "engine/core/log.h"
#include "engine/loop/input_tape.h"
#include "game/replay/run_state_hash.h"
#include "support/temp_dir.h"

namespace {

// The game headless on a phone's screen, in a run whose shots land every
// twentieth frame, recorded from its first frame when asked.
struct ShootingGame {
  TestSupport::TempDir temp;
  std::unique_ptr<App::GameApp> app;
  std::unique_ptr<App::SessionRecorder> recorder;
  std::unique_ptr<App::RunnerSession> runner;
  int frame = 0;

  explicit ShootingGame(bool record) {
    Engine::Log::SetEcho(false);
    const App::GameOptions options = Bench::GameOptions(temp / "data", 7, {540, 960});
    app = App::GameApp::Start(options).Take();
    if (record) recorder = std::make_unique<App::SessionRecorder>(*app, "");
    runner = std::make_unique<App::RunnerSession>(*app);
    app->RunFrames(120);
    Send(R"({"cmd":"click","name":"PlayBtn"})");
    app->RunFrames(2);
    Send(R"({"cmd":"click","name":"StartBtn"})");
    for (int i = 0; i < 200; ++i) Frame();  // every sprite and glyph the run shows is made
  }
  ~ShootingGame() { recorder.reset(); }
  void Send(const char* line) {
    bool quit = false;
    (void)runner->Handle(line, quit);
  }
  // A tap on a column every twentieth frame, the columns in turn.
  void Frame() {
    const int step = frame++ % 20;
    const float x = static_cast<float>(60 + 105 * (frame / 20 % 5));
    if (step == 0) app->PushInput(Engine::PlatformEvent::PointerDown(0, {x, 500}));
    if (step == 1) app->PushInput(Engine::PlatformEvent::PointerUp(0, {x, 500}));
    app->RunFrame();
  }
};

void GameFrames(benchmark::State& state, bool record) {
  ShootingGame game(record);
  const uint64_t before = Bench::AllocationCount();
  for (auto _ : state) game.Frame();
  state.counters["allocs/frame"] =
      static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
void BM_RunFrame_NotRecorded(benchmark::State& state) { GameFrames(state, false); }
void BM_RunFrame_Recorded(benchmark::State& state) { GameFrames(state, true); }
// The same frames in both, so that their allocations compare.
BENCHMARK(BM_RunFrame_NotRecorded)->Iterations(3000);
BENCHMARK(BM_RunFrame_Recorded)->Iterations(3000);

// The recorder's share of a frame: a quiet frame added to the tape, and the
// run's state hashed for the checkpoint every 60th frame.
void BM_RecordingAlone(benchmark::State& state) {
  ShootingGame game(false);
  Engine::InputTape tape;
  Engine::FrameInput input;
  input.ScreenSize = {540, 960};
  uint64_t frames = 0, kept = 0;
  for (auto _ : state) {
    tape.AddFrame(input);
    if (++frames % 60 == 0) kept += static_cast<uint32_t>(Replay::RunStateHash(game.app->World()));
  }
  benchmark::DoNotOptimize(kept);
}
BENCHMARK(BM_RecordingAlone);

// The same for a window's frames: each measured a little differently, run as
// whole ticks, and the tape's runs of them broken where the game catches up.
void BM_RecordingAWindowsFrames(benchmark::State& state) {
  std::mt19937 random(3);
  std::normal_distribution<double> jitter(0, 0.0005);
  std::vector<double> measured;
  for (int i = 0; i < 4096; ++i) measured.push_back(1.0 / 60.0 + jitter(random));
  Engine::FrameTicks ticks;
  Engine::InputTape tape;
  Engine::FrameInput input;
  input.ScreenSize = {540, 960};
  std::size_t frame = 0;
  for (auto _ : state) {
    input.Interval = ticks.Next(measured[frame++ % measured.size()]);
    tape.AddFrame(input);
  }
  benchmark::DoNotOptimize(tape.FrameCount());
  state.counters["bytes/1000 frames"] = 1000.0 * static_cast<double>(tape.Encode().size()) / static_cast<double>(frame);
}
BENCHMARK(BM_RecordingAWindowsFrames);

}  // namespace
