/*
 * Keeps each board's best scores in memory and in one JSON file. Load fills the boards through
 * DecodeScores and decides what becomes of a file it cannot use; Add changes a copy, writes it out
 * with EncodeScores and only then puts it in place, so memory never runs ahead of the file.
 * _saving guards that file: it is false when this process may not write the folder or when the
 * file there could not be read, and Add then refuses.
 */
#include "stand_ins/games/score_store.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/files/atomic_file.h"
#include "engine/files/move_aside.h"
#include "engine/files/regular_file.h"
#include "stand_ins/games/best_first.h"
#include "stand_ins/support/json_text.h"

namespace Sdk {
namespace {

// Sorted before the cut, so that only the lowest scores past the limit are lost.
void SortBest(std::vector<StoredScore>& scores) {
  SortBestFirst(scores);
  if (scores.size() > ScoreStore::kMaxScoresPerBoard) scores.resize(ScoreStore::kMaxScoresPerBoard);
}

bool ReadInteger(const nlohmann::json& entry, const char* key, int64_t& out) {
  auto it = entry.find(key);
  if (it == entry.end() || !it->is_number_integer()) return false;
  // Numbers above the signed range are parsed as unsigned, and reading one as int64_t would wrap
  // it to a negative score. 12.0 is a float to the library and is refused above.
  if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    return false;
  out = it->get<int64_t>();
  return true;
}

// How a dropped entry is named in the log: where it was and the start of its text.
std::string Quoted(const nlohmann::json& value) {
  // With the replace handler, since dump throws by default on text that is not UTF-8 and this only
  // feeds a log line.
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

}  // namespace

std::string EncodeScores(const std::map<std::string, std::vector<StoredScore>>& boards) {
  nlohmann::json leaderboards = nlohmann::json::object();
  for (const auto& [id, scores] : boards) {
    nlohmann::json list = nlohmann::json::array();
    for (const StoredScore& score : scores) {
      nlohmann::json entry{{"score", score.Value}, {"time", score.Timestamp}};
      if (score.Run != 0) entry["run"] = score.Run;
      list.push_back(std::move(entry));
    }
    leaderboards[id] = std::move(list);
  }
  return nlohmann::json{{"leaderboards", std::move(leaderboards)}}.dump(1) + "\n";
}

Engine::Result<std::map<std::string, std::vector<StoredScore>>> DecodeScores(const std::string& text,
                                                                             std::vector<std::string>* dropped) {
  using Boards = Engine::Result<std::map<std::string, std::vector<StoredScore>>>;
  Engine::Result<nlohmann::json> parsed = ParseBoundedJson(text, ScoreStore::kMaxFileBytes);
  if (!parsed) return Boards::Failure("it " + parsed.Error());
  nlohmann::json& root = parsed.Value();
  if (!root.is_object() || !root.contains("leaderboards") || !root["leaderboards"].is_object())
    return Boards::Failure("it has no \"leaderboards\" object");
  auto drop = [&](std::string what) {
    if (dropped) dropped->push_back(std::move(what));
  };
  std::map<std::string, std::vector<StoredScore>> read;
  for (const auto& [id, list] : root["leaderboards"].items()) {
    if (id.empty()) {
      drop("a leaderboard with an empty id");
      continue;
    }
    if (!list.is_array()) {
      drop("the leaderboard \"" + id + "\", which is not a list (" + Quoted(list) + ")");
      continue;
    }
    // Made before its entries are read, so a list with no usable entry still yields an empty
    // board.
    std::vector<StoredScore>& scores = read[id];
    for (size_t i = 0; i < list.size(); ++i) {
      const nlohmann::json& entry = list[i];
      StoredScore score;
      // is_object comes first because ReadInteger looks keys up. "run" may be missing, but one
      // that is there must be an integer, or the whole entry goes.
      if (!entry.is_object() || !ReadInteger(entry, "score", score.Value) ||
          !ReadInteger(entry, "time", score.Timestamp) ||
          (entry.contains("run") && !ReadInteger(entry, "run", score.Run))) {
        drop("entry " + std::to_string(i + 1) + " of the leaderboard \"" + id + "\" (" + Quoted(entry) + ")");
        continue;
      }
      scores.push_back(score);
    }
    // The file's own order and length are not relied on; Add and the readers get a sorted, bounded
    // board.
    SortBest(scores);
  }
  return read;
}

// _lock is built from _file, so _file must be declared before it in the class. A bare file name
// has no parent path and means the current folder.
ScoreStore::ScoreStore(std::filesystem::path file)
    : _file(std::move(file)), _lock(Engine::FolderLock::For(_file.parent_path().empty() ? "." : _file.parent_path())) {
  _saving = _lock->MayWrite();
}

void ScoreStore::Load() {
  using Kind = Engine::RegularFileRead::Kind;
  _boards.clear();
  Engine::RegularFileRead file = Engine::ReadRegularFile(_file, kMaxFileBytes);
  if (file.Result == Kind::Missing || file.Result == Kind::NoFolder) return;
  if (file.Result != Kind::Read && file.Result != Kind::TooBig) {
    // Nothing is known about the scores there, so nothing may replace them.
    _saving = false;
    Engine::Log::Warning("The scores file " + _file.string() + " cannot be read (" + file.Reason +
                         "); it was left as it is, and scores of this session are not saved.");
    return;
  }
  if (std::string link = Engine::LinkInPlaceNotice(_file); !link.empty() && _saving)
    Engine::Log::Warning("The scores file " + link);
  std::vector<std::string> dropped;
  std::string problem = file.Reason;
  if (file.Ok()) {
    Engine::Result<std::map<std::string, std::vector<StoredScore>>> decoded = DecodeScores(file.Bytes, &dropped);
    if (decoded) _boards = decoded.Take();
    problem = decoded ? std::string() : decoded.Error();
  }
  if (problem.empty()) {
    // Dropped entries stay in the file until the next successful write by Add leaves them out.
    if (dropped.empty()) return;
    std::string list;
    for (const std::string& entry : dropped) list += (list.empty() ? "" : "; ") + entry;
    Engine::Log::Warning("The scores file " + _file.string() +
                         " had entries that are not scores, which were dropped: " + list +
                         ". The other scores were kept.");
    return;
  }
  // Moving the file aside is a write as well, so a copy that may not save leaves it in place.
  if (!_saving) {
    Engine::Log::Warning("The scores file " + _file.string() + " cannot be read (" + problem +
                         "); it was left as it is and the leaderboards start empty.");
    return;
  }
  // The same naming as the save file's damaged copies, so a person finds them alike.
  const Engine::Result<std::filesystem::path> aside = Engine::MoveAside(_file, "corrupt");
  if (!aside)
    Engine::Log::Warning("The scores file " + _file.string() + " cannot be read (" + problem + ") nor moved aside (" +
                         aside.Error() + "); the leaderboards start empty and it will be replaced.");
  else
    Engine::Log::Warning("The scores file " + _file.string() + " cannot be read (" + problem + "); it was moved to " +
                         aside.Value().string() + " and the leaderboards start empty.");
}

Engine::Status ScoreStore::Add(const std::string& leaderboardId, StoredScore score) {
  if (leaderboardId.empty()) return Engine::Status::Failure("A score needs a leaderboard id.");
  if (!_saving) {
    return Engine::Status::Failure(
        _lock->MayWrite() ? "The scores file " + _file.string() + " could not be read, so no score is saved over it."
                          : "This copy of the game does not hold the data folder, so no score is saved.");
  }
  auto changed = _boards;
  std::vector<StoredScore>& scores = changed[leaderboardId];
  // Run 0 never matches, so each untagged score makes an entry of its own.
  auto sameRun = std::find_if(scores.begin(), scores.end(),
                              [&](const StoredScore& kept) { return score.Run != 0 && kept.Run == score.Run; });
  // One run keeps one entry, its best: with 500 kept, 700 replaces it along with its time, while
  // 500 or 300 changes nothing and succeeds without a write.
  if (sameRun == scores.end())
    scores.push_back(score);
  else if (score.Value > sameRun->Value)
    *sameRun = score;
  else
    return Engine::Done{};
  SortBest(scores);
  if (Engine::Status written = Engine::WriteFileAtomically(_file, EncodeScores(changed)); !written) return written;
  _boards = std::move(changed);
  return Engine::Done{};
}

const std::vector<StoredScore>& ScoreStore::Scores(const std::string& leaderboardId) const {
  // One shared empty list lets an unknown id be answered by reference without adding a board. The
  // reference given for a known one lasts only until Load or Add replaces the boards.
  static const std::vector<StoredScore> none;
  auto it = _boards.find(leaderboardId);
  return it == _boards.end() ? none : it->second;
}

}  // namespace Sdk
