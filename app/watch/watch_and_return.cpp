/*
 * Closes the player's game, plays its recorded run through a callback and starts a new game in the
 * same PlayersGame.
 */
#include "app/watch/watch_and_return.h"

#include <optional>

#include "app/watch/watched_run.h"
#include "game/screens/popups/watch_request.h"

namespace App {

Engine::Status WatchAndReturn(PlayersGame& game, const GameOptions& options,
                              const std::function<void(const Replay::ReplayFile&)>& watch,
                              const RecorderMaker& makeRecorder) {
  // Taken out before the recorder goes; the recorder in turn goes before the game it was made
  // over.
  std::optional<Replay::ReplayFile> run = WatchedRun(game.Recorder.get());
  game.Recorder.reset();
  game.App->Loop().Deliver(Engine::PlatformEvent::Quit());
  game.App.reset();
  if (run) watch(*run);
  // The run's own press of WATCH, played again at its end, asks for nothing.
  Scenes::Popups::WatchRequest::Take();
  Engine::Result<std::unique_ptr<GameApp>> started = GameApp::Start(options);
  // On this path both pointers in game stay empty, so the caller must not use them.
  if (!started) return Engine::Status::Failure(started.Error());
  game.App = started.Take();
  game.Recorder =
      makeRecorder ? makeRecorder(*game.App) : std::make_unique<SessionRecorder>(*game.App, options.AdsOption);
  return Engine::Done{};
}

}  // namespace App
