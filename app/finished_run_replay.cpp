/*
 * Encodes the recorder's replay only when no earlier run has ended and the recording ends in
 * GameOver; otherwise returns no bytes.
 */
#include "app/finished_run_replay.h"

#include "app/replay_session.h"
#include "game/replay/replay_file.h"

namespace App {

std::vector<uint8_t> FinishedRunReplay(GameApp&, const SessionRecorder& recorder, int runsEndedBefore) {
  if (runsEndedBefore > 0) return {};
  const Replay::ReplayFile replay = recorder.MakeReplay();
  if (replay.end.ending != Replay::Ending::GameOver) return {};
  return Replay::EncodeReplay(replay);
}

}  // namespace App
