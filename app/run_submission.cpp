#include "app/run_submission.h"

#include "app/game_app.h"
#include "app/run_replays.h"
#include "stand_ins/stand_ins.h"

namespace App {

void SubmitFinishedRun(GameApp& app, const Replay::ReplayFile& run) {
  Sdk::ScoreServerClient& server = app.StandIns().ScoreServer();
  if (!server.Configured() || run.end.ending != Replay::Ending::GameOver || ContinuesSavedRun(run)) return;
  const std::vector<uint8_t> bytes = Replay::EncodeReplay(run);
  // A run that cannot be queued is logged there; the game plays on.
  static_cast<void>(server.QueueRun({reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
}

}  // namespace App
