#pragma once
// The games-services stand-in's scores: per leaderboard id, the best scores reported
// with the time each was reached, one per run of the game when the run is known, kept
// in one file in the data folder. The file is replaced whole and atomically, only by
// the copy of the game that holds the data folder's lock. A file that is not one is
// moved aside, logged once, and the leaderboards start empty; entries that are not
// scores are dropped and named in the log, the others kept. A file the game may not
// read is left as it is, unwritten.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/files/folder_lock.h"

namespace Sdk {

struct StoredScore {
  int64_t Value = 0;
  int64_t Timestamp = 0;  // seconds since 1970 (UTC)
  int64_t Run = 0;        // the run it was made in, from 1; 0 when not known
  bool operator==(const StoredScore&) const = default;
};

class ScoreStore {
 public:
  // A leaderboard keeps this many of its best scores; lower ones are dropped.
  static constexpr size_t kMaxScoresPerBoard = 100;
  static constexpr const char* FileName = "leaderboards.json";
  // 100 boards of 100 scores is well under this; a bigger file is not ours.
  static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

  // Takes the lock of the file's folder (shared with the rest of the process).
  explicit ScoreStore(std::filesystem::path file);

  // Reads the file; a missing one is an empty store.
  void Load();
  // Adds the score and writes the file; a score of a run already kept replaces that
  // run's entry when higher, and changes nothing otherwise. On failure (also when this
  // copy may not write there) nothing changes.
  Engine::Status Add(const std::string& leaderboardId, StoredScore score);
  // Best first; equal scores in the order they were reached.
  const std::vector<StoredScore>& Scores(const std::string& leaderboardId) const;
  const std::filesystem::path& File() const { return _file; }

 private:
  std::filesystem::path _file;
  std::shared_ptr<Engine::FolderLock> _lock;
  bool _saving = true;
  std::map<std::string, std::vector<StoredScore>> _boards;
};

// The file's text for these boards, and back. A decoding failure is a phrase saying what
// is wrong with the whole text ("it is not valid JSON"); an entry or a board that is not
// one is left out and named in dropped.
std::string EncodeScores(const std::map<std::string, std::vector<StoredScore>>& boards);
Engine::Result<std::map<std::string, std::vector<StoredScore>>> DecodeScores(
    const std::string& text, std::vector<std::string>* dropped = nullptr);

}  // namespace Sdk
