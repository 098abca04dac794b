// Checking a finished run as the score server does: a run's replay of some
// 300 shots (the greedy bot's run of the corpus, cut out of its session as
// the game keeps it) played headless to its end, the game's start included.
// The budget is 20 ms on one core.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "app/game_app.h"
#include "app/replay_session.h"
#include "app/tools/replay_tool.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/core/log.h"
#include "engine/loop/tape_playback.h"

namespace {

// The corpus' session played again with the recorder on, which cuts its run out.
std::optional<Replay::ReplayFile> MedianRun(std::string& problem) {
  Engine::Result<Replay::ReplayFile> session =
      App::ReadReplayFile(UPSHOT_SOURCE_DIR "/tests/replays/greedy-bot-seed-11.replay");
  if (!session.Ok()) {
    problem = session.Error();
    return std::nullopt;
  }
  Engine::Result<std::unique_ptr<App::ReplayGame>> started =
      App::ReplayGame::Start(session.Value(), UPSHOT_ASSET_DIR, App::MakeHeadlessBackend, false);
  if (!started) {
    problem = started.Error();
    return std::nullopt;
  }
  const std::unique_ptr<App::ReplayGame> game = started.Take();
  App::SessionRecorder recorder(game->App(), session.Value().adsOption, App::SessionRecorder::Keep::RunsOnly);
  while (game->Playback().PlayFrame(game->App().Loop())) {
  }
  recorder.FinishRun();
  std::optional<Replay::ReplayFile> run = recorder.RunSoFar();
  if (!run) problem = "the session's run was not cut out";
  return run;
}

int Shots(const Engine::InputTape& tape) {
  int shots = 0;
  Engine::InputTape::Reader reader = tape.Read();
  Engine::FrameInput input;
  std::vector<Engine::PlatformEvent> between;
  while (reader.Next(input, between)) {
    for (const Engine::PlatformEvent& e : input.Events) shots += e.Type == Engine::PlatformEventType::PointerUp;
  }
  return shots;
}

void BM_CheckAMedianRun(benchmark::State& state) {
  Engine::Log::SetEcho(false);
  std::string problem;
  const std::optional<Replay::ReplayFile> run = MedianRun(problem);
  if (!run) return state.SkipWithError(problem.c_str());
  for (auto _ : state) {
    Engine::Result<App::Playback> played = App::PlayHeadless(*run, UPSHOT_ASSET_DIR);
    if (!played.Ok() || !played.Value().Matches(run->end)) return state.SkipWithError("the run did not replay");
  }
  state.counters["shots"] = Shots(run->tape);
  state.counters["frames"] = static_cast<double>(run->end.frames);
  state.counters["bytes"] = static_cast<double>(Replay::EncodeReplay(*run).size());
}
BENCHMARK(BM_CheckAMedianRun)->Unit(benchmark::kMillisecond);

}  // namespace
