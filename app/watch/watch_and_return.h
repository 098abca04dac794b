#pragma once
// The player's game handing over to a watched run and coming back. One game
// runs at a time: the player's closes as when they quit (everything of
// theirs is saved in their data folder), the run plays in a game of its own
// over a temporary folder, and the player's starts again from their folder
// as they left it, on a recorder of its own.
#include <functional>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "app/replay_session.h"
#include "engine/core/result.h"
#include "game/replay/replay_file.h"

namespace App {

struct PlayersGame {
  std::unique_ptr<GameApp> App;
  std::unique_ptr<SessionRecorder> Recorder;
};

using RecorderMaker = std::function<std::unique_ptr<SessionRecorder>(GameApp&)>;

// Plays the run that `game` was asked to show through `watch`, then starts the
// player's game again with `options`, recorded by what `makeRecorder` makes
// (none given: a recorder of the whole session); a failure when it cannot
// start again.
Engine::Status WatchAndReturn(PlayersGame& game, const GameOptions& options,
                              const std::function<void(const Replay::ReplayFile&)>& watch,
                              const RecorderMaker& makeRecorder = {});

}  // namespace App
