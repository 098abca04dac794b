/*
 * Turns a "record" request into a replay on disk, or into an answer naming the first check that
 * failed. The checks run before anything is written.
 */
#include "app/runner/runner_record.h"

#include <optional>

#include "app/replay_session.h"
#include "app/tools/replay_tool.h"

namespace App {
using nlohmann::json;

// Matches whole names, case included. A new command that alters the game without going through its
// input belongs in this list, or OutsideRequestUsed could not be relied on to keep its sessions
// from being recorded.
bool ChangesGameFromOutside(const std::string& command) {
  for (const char* outside : {"set-board", "set-next", "set-ruby", "ads", "network"}) {
    if (command == outside) return true;
  }
  return false;
}

json HandleRecordRequest(const SessionRecorder* recorder, const std::string& outsideUsed, const json& request) {
  auto fail = [](const std::string& sentence) { return json{{"ok", false}, {"error", sentence}}; };
  auto it = request.find("path");
  if (it == request.end() || !it->is_string() || it->get<std::string>().empty())
    return fail("The request needs a file name \"path\".");
  if (!recorder) return fail("This session keeps no recording (it was not started by the runner).");
  if (!outsideUsed.empty())
    return fail("The session used \"" + outsideUsed +
                "\", which changes the game from outside its input, so no replay of it would play back.");
  // A recorder of runs only (the page's) hands the run under way.
  std::optional<Replay::ReplayFile> run;
  // A recorder that keeps the session has a replay from the start; otherwise RunSoFar is empty
  // until a run begins.
  if (recorder->Kept() == SessionRecorder::Keep::Session) {
    run = recorder->MakeReplay();
  } else if (!(run = recorder->RunSoFar())) {
    return fail("No run has started yet, so there is nothing to record.");
  }
  const Replay::ReplayFile& replay = *run;
  // Reading *it as text relies on the string check at the top.
  if (const Engine::Status written = WriteReplayFile(*it, replay); !written) return fail(written.Error());
  return json{{"ok", true}, {"frames", replay.end.frames}};
}

}  // namespace App
