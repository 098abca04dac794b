#pragma once
// A finished run goes to the score server's queue: one the server can take, a
// run played to its game over from its own start.
#include "game/replay/replay_file.h"

namespace App {

class GameApp;

// Does nothing when no score server is configured, and for a run that was left
// or went on from a saved one.
void SubmitFinishedRun(GameApp& app, const Replay::ReplayFile& run);

}  // namespace App
