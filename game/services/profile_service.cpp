/*
 * Holds the player's profile in memory and writes the whole of it to disk after each accepted
 * change. Init loads it once and then sets _ready; until then the changing methods log an error
 * and do nothing. They share one pattern: ask allowed, change _profile, call save. Whether save
 * writes at all depends on _saving, which load settles from the folder lock and from the state of
 * the file, so a run without it still plays on a profile that lives only in memory.
 */
#include "game/services/profile_service.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/sentence.h"
#include "engine/files/atomic_file.h"
#include "engine/files/move_aside.h"
#include "game/services/c.h"
#include "game/services/profile_file.h"
#include "nrbf/utf8.h"

namespace Vesk {
namespace {

// Ruby arithmetic saturates: a balance that wrapped to negative would be worse
// than one that stops at the limit.
int32_t Clamped(int64_t value) {
  // The range check must come before the cast, while the value still has 64 bits.
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// An absent text counts as valid, since there is nothing to replace in it.
bool IsValidText(const std::optional<std::string>& text) {
  return !text || Nrbf::IsAscii(*text) || Nrbf::FindInvalidUtf8(*text) == std::string::npos;
}

// The board's root lives within a screen or two of the origin (the screen is about ten
// units tall); a position far outside would place it where it can never reach the dead
// line, and the run would never end.
constexpr float kMaxBoardOffset = 100;

// Empty when the saved run can be played on, otherwise what is wrong with it.
std::string SavedRunProblem(const Profile::SaveData& run) {
  for (float position : {run.GridPosX, run.GridPosY}) {
    // Tested before the distance, because every comparison with NaN is false and a NaN position
    // would pass the next line.
    if (!std::isfinite(position)) return "its board position is not a number";
    if (std::fabs(position) > kMaxBoardOffset) return "its board position lies far off the screen";
  }
  // Reached only when both positions are finite and within the limit; a score of 0 is accepted.
  if (run.Score < 0) return "its score is negative";
  return {};
}

}  // namespace

Engine::Routine ProfileService::Init() {
  // The profile is loaded before the wait, but changes are accepted only once the frame has ended.
  load();
  co_await Engine::WaitEndOfFrame{};
  _ready = true;
}

void ProfileService::load() {
  _profile = Profile{};
  _saveFile = C::FilePaths::GameData();
  _lock = Engine::FolderLock::For(_saveFile.parent_path());
  // The lock is taken before the file is touched, because the steps below depend on its answer:
  // without the right to write, no temporaries are removed and a damaged save isn't moved.
  _saving = _lock->MayWrite();
  if (std::string notice = _lock->TakeNotice(); !notice.empty()) Engine::Log::Warning(notice);
  if (_saving) Engine::RemoveLeftoverTemporaries(_saveFile);

  ProfileFileRead read = ReadProfileFile(_saveFile);
  // Only where the next save will replace it: a save that cannot be read stays as it is.
  const bool replaced =
      read.Result == ProfileFileRead::Outcome::Loaded || read.Result == ProfileFileRead::Outcome::Missing;
  if (std::string link = Engine::LinkInPlaceNotice(_saveFile); !link.empty() && _saving && replaced)
    Engine::Log::Warning("The save file " + link);
  switch (read.Result) {
    case ProfileFileRead::Outcome::Loaded:
      _profile = std::move(read.Value);
      // Without a saved run there is nothing to check, and HasSaved stays as the file had it.
      if (!_profile.SavedData) return;
      if (std::string problem = SavedRunProblem(*_profile.SavedData); !problem.empty()) {
        // The rest of the profile (best score, rubies, themes) is sound and kept.
        _profile.SavedData.reset();
        // The flag goes together with the board, so the profile doesn't claim a run that is no
        // longer there. The file itself changes only at the next save.
        _profile.HasSaved = false;
        Engine::Log::Warning("The saved run in \"" + _saveFile.string() + "\" cannot be played on (" + problem +
                             "); it was dropped and the rest of the profile kept.");
      }
      return;
    case ProfileFileRead::Outcome::Missing:
      return;
    case ProfileFileRead::Outcome::Unreadable:
      // Nothing is known about the player's save, so nothing may replace it.
      _saving = false;
      Engine::Log::Error(Engine::WithoutFinalPeriod(read.Error) +
                         "; it was left as it is and this run uses a new profile that is not saved.");
      return;
    case ProfileFileRead::Outcome::Damaged:
      // Moving the file is a change to the folder, so it needs the same permission as a save.
      if (_saving) {
        moveAside(read.Error);
      } else {
        Engine::Log::Error(Engine::WithoutFinalPeriod(read.Error) + "; a new profile is used.");
      }
      return;
  }
}

void ProfileService::moveAside(const std::string& reason) {
  const Engine::Result<std::filesystem::path> moved = Engine::MoveAside(_saveFile, "corrupt");
  // Saving stays on even when the move fails, so the next accepted change writes over the damaged
  // file.
  if (!moved) {
    Engine::Log::Error(Engine::WithoutFinalPeriod(reason) + "; it could not be moved aside (" + moved.Error() +
                       ") and will be replaced at the next save, starting with a new profile.");
    return;
  }
  Engine::Log::Error(Engine::WithoutFinalPeriod(reason) + "; it was moved to \"" + moved.Value().string() +
                     "\" and a new profile was started.");
}

// The guard for every method that changes the profile; the operation's name goes into the log to
// show which call came too early. The getters don't ask it, and before loading they see whatever
// _profile holds.
bool ProfileService::allowed(const char* operation) const {
  if (_ready) return true;
  Engine::Log::Error(std::string("ProfileService.") + operation +
                     " was called before the profile was loaded; nothing was changed or saved.");
  return false;
}

const Profile::SaveData* ProfileService::SavedData() const {
  // Points into _profile, so the pointer must not be kept across SaveGrid or ClearSavedGame, which
  // replace or remove the board.
  return _profile.SavedData ? &*_profile.SavedData : nullptr;
}

std::optional<std::vector<::Data::NumberData>> ProfileService::Numbers() const {
  // No board, or a board without a list, gives nullopt; a list that is empty or holds only nulls
  // gives an empty vector.
  if (!_profile.SavedData || !_profile.SavedData->Numbers) return std::nullopt;
  std::vector<::Data::NumberData> numbers;
  for (const auto& n : *_profile.SavedData->Numbers)
    if (n) numbers.push_back(*n);
  return numbers;
}

std::vector<std::string> ProfileService::Themes() const {
  std::vector<std::string> themes;
  // Null entries are skipped in the copy only. They stay in _profile and are written back at the
  // next save.
  if (_profile.Themes)
    for (const auto& theme : *_profile.Themes)
      if (theme) themes.push_back(*theme);
  return themes;
}

bool ProfileService::HasTheme(std::string_view id) const {
  if (!_profile.Themes) return false;
  return std::any_of(_profile.Themes->begin(), _profile.Themes->end(),
                     [&](const std::optional<std::string>& theme) { return theme && *theme == id; });
}

void ProfileService::SetBestScore(int32_t score) {
  if (!allowed("SetBestScore")) return;
  _profile.BestScore = score;
  save();
}

void ProfileService::AddRuby(int32_t amount) {
  if (!allowed("AddRuby")) return;
  // The sum is made in 64 bits: 2147483647 plus 1 gives 2147483648, which is clamped back to
  // 2147483647 instead of overflowing.
  _profile.Ruby = Clamped(static_cast<int64_t>(_profile.Ruby) + amount);
  save();
}

void ProfileService::UseRuby(int32_t amount) {
  if (!allowed("UseRuby")) return;
  // Too small a balance changes nothing and reports nothing: with 5 rubies, a request for 8 leaves
  // 5. Callers who need to know must compare the balance themselves.
  if (_profile.Ruby < amount) return;
  _profile.Ruby = Clamped(static_cast<int64_t>(_profile.Ruby) - amount);
  save();
}

void ProfileService::AddTheme(const std::string& id) {
  if (!allowed("AddTheme")) return;
  // Keeps each id from being added twice, and also avoids a needless write.
  if (HasTheme(id)) return;
  if (!_profile.Themes) _profile.Themes.emplace();  // a foreign file may hold no list at all
  _profile.Themes->push_back(id);
  save();
}

void ProfileService::SetCurrentTheme(const std::string& id) {
  if (!allowed("SetCurrentTheme")) return;
  _profile.CurrentTheme = id;
  save();
}

void ProfileService::SaveGrid(Profile::SaveData board) {
  if (!allowed("SaveGrid")) return;
  // A board saved here has a list even when it is empty, so Numbers() then returns an empty vector
  // and not nullopt.
  if (!board.Numbers) board.Numbers.emplace();
  _profile.SavedData = std::move(board);
  _profile.HasSaved = true;
  save();
}

void ProfileService::ClearSavedGame() {
  if (!allowed("ClearSavedGame")) return;
  _profile.SavedData.reset();
  _profile.HasSaved = false;
  save();
}

void ProfileService::FetchCloudData(const CloudGameData& data) {
  if (!allowed("FetchCloudData")) return;
  if (_datas == nullptr) return;
  // Accepted data has a versions value of at least 1. A rejected configuration leaves the earlier
  // one in place, and GetCloudGameLocalData uses the same limit to tell whether there is one to
  // give.
  if (data.versions <= 0) {
    Engine::Log::Error("The remote configuration was rejected: its versions value is " + std::to_string(data.versions) +
                       ".");
    return;
  }
  _datas->cloudGameDatas = data;
  save();
}

const CloudGameData* ProfileService::GetCloudGameLocalData() const {
  if (_datas == nullptr || _datas->cloudGameDatas.versions <= 0) return nullptr;
  return &_datas->cloudGameDatas;
}

void ProfileService::save() {
  if (!_saving) return;  // the reason was logged once, at start-up
  // The texts are checked only until the first bad one has been reported, so the warning appears
  // at most once and later saves skip the scan.
  if (!_replacementSaid) {
    const bool valid = IsValidText(_profile.CurrentTheme) &&
                       (!_profile.Themes || std::all_of(_profile.Themes->begin(), _profile.Themes->end(), IsValidText));
    if (!valid) {
      _replacementSaid = true;
      Engine::Log::Warning(
          "A theme id in the profile is not valid UTF-8; it is saved with U+FFFD in place of the "
          "bad bytes, as .NET would save it.");
    }
  }
  // A failed save is only logged: the change stays in memory, and the next accepted change tries
  // to write the whole profile again.
  if (const Engine::Status saved = SaveProfileFile(_saveFile, _profile); !saved)
    Engine::Log::Error("The profile was not saved: " + Engine::LowerFirst(saved.Error()));
}

}  // namespace Vesk
