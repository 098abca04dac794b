#pragma once
// The replays of finished runs, kept in the data folder's "replays" folder
// (in the browser, in the data folder itself, which the page keeps):
// the last kLastRunsKept runs and, beside them, the best (the highest score)
// whenever it is older. Each is written whole or not at all (a temporary
// file renamed over it), read only as a regular file of at most
// kMostKeptReplayBytes, and a file that does not read as a replay is skipped
// with a log line.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/files/paths.h"
#include "game/replay/replay_file.h"

namespace App {

inline constexpr const char* kRunReplaysFolder = "replays";
inline constexpr std::size_t kLastRunsKept = 20;
// A long run's replay is a few tens of KB; the score server takes 64 KB.
inline constexpr std::size_t kMostKeptReplayBytes = 256u << 10;

struct KeptRun {
  std::filesystem::path file;
  uint64_t seed = 0;
  std::string challengeDay;
  Replay::RunEnd end;
  // The best of the kept runs (the highest score; the newer of equal ones).
  bool best = false;
};

struct FinishedRuns {
  // The run that ended last in this process (kept or not), if any.
  std::optional<Replay::ReplayFile> lastRun;
  // The kept runs, the newest first.
  std::vector<KeptRun> kept;
};

// What the game knows of its finished runs: the one that just ended and
// those kept in the data folder (the game's own, unless told another).
FinishedRuns GetFinishedRuns(const std::filesystem::path& dataDir = Engine::Paths::PersistentDataPath());

// Makes `run` the last run and keeps it in `dataDir`'s replays folder,
// dropping the oldest beyond the last runs and the best. Done when kept,
// else one sentence (also logged).
Engine::Status KeepFinishedRun(const std::filesystem::path& dataDir, const Replay::ReplayFile& run);

// Whether the replay began by continuing a run saved before it: its score
// then was not earned in the replay (the score server takes no such run).
bool ContinuesSavedRun(const Replay::ReplayFile& replay);

// Where the runs of `dataDir` are kept.
std::filesystem::path KeptRunsFolder(const std::filesystem::path& dataDir);
// The kept runs of `dataDir`, the newest first.
std::vector<KeptRun> ListKeptRuns(const std::filesystem::path& dataDir);

// Forgets the last run (a new game in the same process).
void ForgetLastRun();

}  // namespace App
