#pragma once
// Watching a replay in the desktop window: the game started from the replay
// (its seed, its data folder's files in a temporary folder of their own, its
// screen, letterboxed in the window) and its frames played at their recorded
// pace, until the viewer closes the window.
#include <filesystem>
#include <iosfwd>

#include "game/replay/replay_file.h"

namespace App {

struct WindowReplayOptions {
  std::filesystem::path AssetDir;
  // Closes the window when the replay is over rather than leaving its last
  // frame up for the viewer to close.
  bool CloseAtEnd = false;
};

// Prints where the replay ended (or where the viewer stopped it) as
// `upshot replay --headless` does; 0 when it reached its recorded end or was
// stopped before it, 1 when it ended elsewhere, 2 when it could not play.
int WatchInWindow(const Replay::ReplayFile& replay, const WindowReplayOptions& options, std::ostream& out,
                  std::ostream& err);

// Plays a finished run in the window with the viewer's controls over it
// (pause, 1x, 4x, skip, back) until the viewer goes back or closes the
// window; the run's starting files are in a temporary folder of their own.
// False, with one sentence on `err`, when it cannot play.
bool WatchRunInWindow(const Replay::ReplayFile& run, const std::filesystem::path& assetDir, std::ostream& err);

}  // namespace App
