/*
 * Keeps the best scores of each leaderboard in memory and in one JSON file. Load fills the boards
 * through ReadWholeFile and DecodeScores, and sets an unusable file aside; Add changes a copy,
 * writes it out with EncodeScores and only then makes it current. Both routes pass through
 * SortBest, which gives boards their order and their limit. Functions that return a string report
 * a problem in it, and an empty one means success.
 */
#include "sdk/games/score_store.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/whole_file.h"
#include "sdk/support/damaged_file.h"

namespace Sdk {
namespace {

// 100 boards of 100 scores is well under this; a bigger file is not ours.
constexpr std::uintmax_t kMaxFileBytes = 4 * 1024 * 1024;

// Highest value first, and of equal values the earlier one. The cut has to follow the sort, so
// that it drops the worst scores.
void SortBest(std::vector<StoredScore>& scores) {
  std::stable_sort(scores.begin(), scores.end(), [](const StoredScore& a, const StoredScore& b) {
    if (a.Value != b.Value) return a.Value > b.Value;
    return a.Timestamp < b.Timestamp;
  });
  if (scores.size() > ScoreStore::kMaxScoresPerBoard) scores.resize(ScoreStore::kMaxScoresPerBoard);
}

bool ReadInteger(const nlohmann::json& entry, const char* key, int64_t& out) {
  auto it = entry.find(key);
  if (it == entry.end() || !it->is_number_integer()) return false;
  // The JSON library keeps large positive numbers as unsigned. Without this check
  // 9223372036854775808, one above the int64_t maximum, would turn into a negative score.
  if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    return false;
  out = it->get<int64_t>();
  return true;
}

std::string ReadWholeFile(const std::filesystem::path& file, std::string& text) {
  std::error_code code;
  const std::uintmax_t size = std::filesystem::file_size(file, code);
  if (code) return code.message();
  // Checked before reading, so an oversized file is never loaded into memory.
  if (size > kMaxFileBytes) return "it is too big to be a scores file";
  std::optional<std::string> read = Engine::ReadWholeFile(file);
  if (!read) return "it cannot be opened";
  text = std::move(*read);
  return {};
}

}  // namespace

std::string EncodeScores(const std::map<std::string, std::vector<StoredScore>>& boards) {
  nlohmann::json leaderboards = nlohmann::json::object();
  for (const auto& [id, scores] : boards) {
    nlohmann::json list = nlohmann::json::array();
    for (const StoredScore& score : scores) {
      nlohmann::json entry{{"score", score.Value}, {"time", score.Timestamp}};
      // Run 0 means the score belongs to no run, so it is left out; DecodeScores accepts entries
      // without the key.
      if (score.Run != 0) entry["run"] = score.Run;
      list.push_back(std::move(entry));
    }
    leaderboards[id] = std::move(list);
  }
  return nlohmann::json{{"leaderboards", std::move(leaderboards)}}.dump(1) + "\n";
}

// Boards are gathered in a local map and handed over only when the whole text is good, so after
// any problem the caller's map is empty, never half filled.
std::string DecodeScores(const std::string& text, std::map<std::string, std::vector<StoredScore>>& boards) {
  boards.clear();
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded()) return "it is not valid JSON";
  if (!root.is_object() || !root.contains("leaderboards") || !root["leaderboards"].is_object())
    return "it has no \"leaderboards\" object";
  std::map<std::string, std::vector<StoredScore>> read;
  for (const auto& [id, list] : root["leaderboards"].items()) {
    if (id.empty()) return "a leaderboard has an empty id";
    if (!list.is_array()) return "the leaderboard \"" + id + "\" is not a list";
    std::vector<StoredScore>& scores = read[id];
    for (const nlohmann::json& entry : list) {
      StoredScore score;
      if (!entry.is_object() || !ReadInteger(entry, "score", score.Value) ||
          !ReadInteger(entry, "time", score.Timestamp) ||
          (entry.contains("run") && !ReadInteger(entry, "run", score.Run)))
        return "an entry of the leaderboard \"" + id + "\" is not a whole score with its time";
      scores.push_back(score);
    }
    // The file's order and length are not relied on: it may list scores unsorted or hold more than
    // the limit.
    SortBest(scores);
  }
  boards = std::move(read);
  return {};
}

void ScoreStore::Load() {
  _boards.clear();
  std::error_code code;
  if (!std::filesystem::exists(_file, code)) return;
  std::string text;
  std::string problem = ReadWholeFile(_file, text);
  if (problem.empty()) problem = DecodeScores(text, _boards);
  if (problem.empty()) return;
  std::string why;
  // Add rewrites the whole file, so without this move the next score would overwrite the damaged
  // one.
  const std::filesystem::path aside = MoveAside(_file, why);
  if (aside.empty())
    Engine::Log::Warning("The scores file " + _file.string() + " cannot be read (" + problem + ") nor moved aside (" +
                         why + "); the leaderboards start empty and it will be replaced.");
  else
    Engine::Log::Warning("The scores file " + _file.string() + " cannot be read (" + problem + "); it was moved to " +
                         aside.string() + " and the leaderboards start empty.");
}

std::string ScoreStore::Add(const std::string& leaderboardId, StoredScore score) {
  if (leaderboardId.empty()) return "A score needs a leaderboard id.";
  // Work on a copy, so that a failed write leaves the boards in memory as they were.
  auto changed = _boards;
  std::vector<StoredScore>& scores = changed[leaderboardId];
  // A run holds one place on a board, with its best value: 500 then 800 leaves 800, and a later
  // 600 returns success without writing the file. Scores with run 0 never match, so each is added.
  auto sameRun = std::find_if(scores.begin(), scores.end(),
                              [&](const StoredScore& kept) { return score.Run != 0 && kept.Run == score.Run; });
  if (sameRun == scores.end())
    scores.push_back(score);
  else if (score.Value > sameRun->Value)
    *sameRun = score;
  else
    return {};
  SortBest(scores);
  if (std::string error = Engine::WriteFileAtomically(_file, EncodeScores(changed)); !error.empty()) return error;
  _boards = std::move(changed);
  return {};
}

// An unknown id gives a shared empty list and does not create a board. The reference must not be
// kept across Load or Add, which replace the boards.
const std::vector<StoredScore>& ScoreStore::Scores(const std::string& leaderboardId) const {
  static const std::vector<StoredScore> none;
  auto it = _boards.find(leaderboardId);
  return it == _boards.end() ? none : it->second;
}

}  // namespace Sdk
