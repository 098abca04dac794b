/*
 * Hands out the recorded run, and registers it with sharing for as long as the guard lives.
 */
#include "app/watch/watched_run.h"

#include "app/replay_session.h"
#include "game/services/sharing.h"

namespace App {

std::optional<Replay::ReplayFile> WatchedRun(const SessionRecorder* recorder) {
  if (!recorder) return std::nullopt;
  return recorder->RunSoFar();
}

SharedRunReplay::SharedRunReplay(const std::unique_ptr<SessionRecorder>& recorder) {
  // Captures the caller's unique_ptr by reference, so a recorder replaced later is still found;
  // that pointer must outlive the guard.
  Vesk::Sharing::UseRunReplay([&recorder] {
    std::optional<Replay::ReplayFile> run = WatchedRun(recorder.get());
    return run ? Replay::EncodeReplay(*run) : std::vector<std::uint8_t>{};
  });
}

SharedRunReplay::~SharedRunReplay() { Vesk::Sharing::UseRunReplay({}); }

}  // namespace App
