// Entry point: the desktop window, the headless runner, the scripted demo
// and the save-file and sounds tools.
#include <unistd.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "app/backend_choice.h"
#include "app/command_line.h"
#include "app/desktop/control_input.h"
#include "app/desktop/replay_window.h"
#include "app/desktop/window_play.h"
#include "app/game_app.h"
#include "app/replay_session.h"
#include "app/run_replays.h"
#include "app/run_submission.h"
#include "app/runner/runner_protocol.h"
#include "app/tools/demo.h"
#include "app/tools/replay_tool.h"
#include "app/tools/save_tool.h"
#include "app/tools/sounds_tool.h"
#include "app/watch/watch_and_return.h"
#include "app/watch/watched_run.h"
#include "engine/core/log.h"
#include "engine/files/paths.h"
#include "stand_ins/stand_ins.h"

namespace {
// The window's default size in points: a phone's portrait shape.
constexpr Engine::Vector2Int kWindowSize{540, 960};
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "sounds")
    return App::RunSoundsTool({args.begin() + 1, args.end()}, std::cout, std::cerr);
  if (!args.empty() && args[0] == "replay")
    return App::RunReplayTool({args.begin() + 1, args.end()}, std::cout, std::cerr);
  if (!args.empty() && args[0] == "autoplay")
    return App::RunAutoplay({args.begin() + 1, args.end()}, std::cout, std::cerr);
  Engine::Result<App::CommandLine> parsed = App::ParseCommandLine(args);
  if (!parsed) {
    std::cerr << "upshot: " << parsed.Error() << "\n" << App::UsageText();
    return 2;
  }
  App::CommandLine cl = parsed.Take();
  if (cl.RunMode == App::Mode::Help) {
    std::cout << App::UsageText();
    return 0;
  }
  if (cl.RunMode == App::Mode::SaveTool) return App::RunSaveTool(cl.Rest, std::cin, std::cout, std::cerr);
  // The backend is picked here, once.
  const bool window = cl.RunMode == App::Mode::Window;
  if (window) {
    if (const Engine::Status display = App::CheckDisplay(); !display) {
      std::cerr << "upshot: " << display.Error() << "\n";
      return 1;
    }
    cl.Options.MakeBackend = App::MakeWindowBackend;
    if (!cl.ScreenGiven) cl.Options.Screen = kWindowSize;
    cl.Options.SoundsInBackground = true;
    cl.Options.ScoreServerReachability = App::MakeDesktopReachability;
  } else {
    cl.Options.MakeBackend = App::MakeHeadlessBackend;
  }
  Engine::Result<std::unique_ptr<App::GameApp>> started = App::GameApp::Start(cl.Options);
  if (!started) {
    std::cerr << "upshot: " << started.Error() << "\n";
    return 1;
  }
  std::unique_ptr<App::GameApp> app = started.Take();
  // The runner always keeps its session's tape, for its "record" request;
  // the window its runs (and the session's tape only with --record). Both
  // keep each finished run in the data folder, for the game-over popup's
  // WATCH and SHARE, and hand it to the score server when there is one.
  const bool wholeSession = !cl.RecordTo.empty() || cl.RunMode == App::Mode::Headless;
  std::string outsideUsed;
  const App::RecorderMaker makeRecorder = [&](App::GameApp& game) -> std::unique_ptr<App::SessionRecorder> {
    if (!wholeSession && !window) return nullptr;
    auto made = std::make_unique<App::SessionRecorder>(
        game, cl.Options.AdsOption,
        wholeSession ? App::SessionRecorder::Keep::Session : App::SessionRecorder::Keep::RunsOnly);
    made->OnRunFinished([&game, &outsideUsed](const Replay::ReplayFile& run) {
      // A run changed from outside its input would not play back, so it is
      // not kept; the score server plays each run it is sent and refuses
      // such a one itself.
      // Not kept is logged where it is decided.
      if (outsideUsed.empty()) static_cast<void>(App::KeepFinishedRun(Engine::Paths::PersistentDataPath(), run));
      App::SubmitFinishedRun(game, run);
    });
    return made;
  };
  std::unique_ptr<App::SessionRecorder> recorder = makeRecorder(*app);
  int status = 0;
  if (cl.RunMode == App::Mode::Headless) {
    status = App::RunHeadless(*app, std::cin, std::cout, recorder.get(), &outsideUsed);
  } else if (cl.RunMode == App::Mode::Demo) {
    status = App::RunDemo(*app, std::cout);
  } else {
    App::ControlInput control(STDIN_FILENO);
    const App::SharedRunReplay sharedRun(recorder);
    for (;;) {
      bool watchAsked = false;
      status = App::RunWindow(*app, cl.Control ? &control : nullptr, std::cout, &watchAsked, &outsideUsed);
      if (!watchAsked) break;
      App::PlayersGame game{std::move(app), std::move(recorder)};
      const Engine::Status back = App::WatchAndReturn(
          game, cl.Options,
          [&](const Replay::ReplayFile& run) { App::WatchRunInWindow(run, cl.Options.AssetDir, std::cerr); },
          makeRecorder);
      app = std::move(game.App);
      recorder = std::move(game.Recorder);
      if (!back) {
        std::cerr << "upshot: " << back.Error() << "\n";
        return 1;
      }
    }
  }
  if (recorder) recorder->FinishRun();
  if (!cl.RecordTo.empty()) {
    if (!outsideUsed.empty()) {
      std::cerr << "upshot: the replay was not written: the session used \"" << outsideUsed
                << "\", which changes the game from outside its input, so no replay of it would play back.\n";
      return status ? status : 1;
    }
    if (const Engine::Status written = App::WriteReplayFile(cl.RecordTo, recorder->MakeReplay()); !written) {
      std::cerr << "upshot: the replay was not written: " << written.Error() << "\n";
      return status ? status : 1;
    }
  }
  return status;
}
