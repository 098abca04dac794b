#pragma once
// The run the game-over popup's WATCH plays, and the replay its SHARE
// attaches: for now the session so far as its recorder holds it (from the
// game's start, so the run is played from there). Everything that plays or
// shares the finished run asks here.
#include <optional>

#include "game/replay/replay_file.h"

namespace App {

class SessionRecorder;

// Nothing when no session is being recorded.
std::optional<Replay::ReplayFile> WatchedRun(const SessionRecorder* recorder);

}  // namespace App
