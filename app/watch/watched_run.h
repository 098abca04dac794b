#pragma once
// The run the game-over popup's WATCH plays, and the replay its SHARE
// attaches: the run's own replay, from its start, as its recorder finished
// it. Everything that plays or shares the finished run asks here.
#include <memory>
#include <optional>

#include "game/replay/replay_file.h"

namespace App {

class SessionRecorder;

// Nothing when no session is being recorded.
std::optional<Replay::ReplayFile> WatchedRun(const SessionRecorder* recorder);

// From now on the game-over popup's SHARE attaches the run's replay, taken
// from whichever recorder `recorder` names at the time (none: no replay),
// until the returned guard goes.
class SharedRunReplay {
 public:
  explicit SharedRunReplay(const std::unique_ptr<SessionRecorder>& recorder);
  ~SharedRunReplay();
  SharedRunReplay(const SharedRunReplay&) = delete;
  SharedRunReplay& operator=(const SharedRunReplay&) = delete;
};

}  // namespace App
