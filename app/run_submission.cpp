#include "app/run_submission.h"

#include "app/finished_run_replay.h"
#include "app/game_app.h"
#include "app/replay_session.h"
#include "engine/core/world.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_state.h"
#include "stand_ins/stand_ins.h"

namespace App {
namespace {

bool RunIsOver(GameApp& app) {
  auto* game = app.World().FindObjectOfType<Gameplay::GameController>();
  return game && game->State().Current() == Gameplay::GameState::State::GAMEOVER;
}

}  // namespace

void SubmitFinishedRuns(GameApp& app, SessionRecorder& recorder) {
  Sdk::ScoreServerClient& server = app.StandIns().ScoreServer();
  if (!server.Configured()) return;
  recorder.OnFrameRecorded([&app, &recorder, &server, wasOver = false, ended = 0]() mutable {
    const bool over = RunIsOver(app);
    if (over && !wasOver) {
      const std::vector<uint8_t> bytes = FinishedRunReplay(app, recorder, ended++);
      // A run that cannot be queued is logged there; the game plays on.
      if (!bytes.empty())
        static_cast<void>(server.QueueRun({reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
    }
    wasOver = over;
  });
}

}  // namespace App
