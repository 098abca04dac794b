#pragma once
// Where the replay of a run that has just finished comes from, for the score server.
#include <cstdint>
#include <vector>

namespace App {

class GameApp;
class SessionRecorder;

// The replay bytes of the run that has just ended in `app`, as the server takes them:
// for now the session recorded from its first frame, when that run is the session's
// first (the server plays a replay from the game's start). Empty when there is none.
std::vector<uint8_t> FinishedRunReplay(GameApp& app, const SessionRecorder& recorder, int runsEndedBefore);

}  // namespace App
