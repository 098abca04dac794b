#pragma once
// `upshot replay --headless FILE [--diverge] [--json] [--max-frames N] [--assets DIR]`:
// plays a replay as fast as it goes and says whether it ends where it was
// recorded to. --json prints one line of JSON instead (what the score
// server's workers read); --max-frames refuses a longer replay unplayed.
// Without --headless, plays it in the window at its recorded pace.
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "game/replay/replay_file.h"

namespace App {

// 0 when the playback ends as recorded, 1 when it does not, 2 when the file
// cannot be played (one sentence on `err`).
// A run's end as the replay command prints it: frames, score, highest tile,
// how it ended and its state hash.
std::string DescribeEnd(const Replay::RunEnd& end);

int RunReplayTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The replay in the file at `path`: a regular file of at most the replay's
// size limit, read without waiting on a pipe.
Engine::Result<Replay::ReplayFile> ReadReplayFile(const std::string& path);
// Written through a temporary file and a rename, or why not.
Engine::Status WriteReplayFile(const std::string& path, const Replay::ReplayFile& replay);

}  // namespace App
