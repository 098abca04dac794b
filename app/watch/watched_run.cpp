#include "app/watch/watched_run.h"

#include "app/replay_session.h"

namespace App {

std::optional<Replay::ReplayFile> WatchedRun(const SessionRecorder* recorder) {
  if (!recorder) return std::nullopt;
  return recorder->MakeReplay();
}

}  // namespace App
