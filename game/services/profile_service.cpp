#include "game/services/profile_service.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <limits>
#include <system_error>

#include "engine/platform/atomic_file.h"
#include "engine/platform/move_aside.h"
#include "game/services/profile_file.h"

namespace Vesk {
namespace {

void LogToStderr(LogLevel level, const std::string& text) {
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  std::cerr << prefix << text << "\n";
}

// Ruby arithmetic saturates: a balance that wrapped to negative would be worse
// than one that stops at the limit.
int32_t Clamped(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::string WithoutFinalPeriod(std::string sentence) {
  if (!sentence.empty() && sentence.back() == '.') sentence.pop_back();
  return sentence;
}

}  // namespace

ProfileService::ProfileService(std::filesystem::path saveFile, LogSink log)
    : _saveFile(std::move(saveFile)), _log(log ? std::move(log) : LogSink(LogToStderr)) {}

void ProfileService::Load() {
  _profile = Profile{};
  _lock = Engine::FolderLock::For(_saveFile.parent_path().empty() ? "." : _saveFile.parent_path());
  _saving = _lock->MayWrite();
  if (std::string notice = _lock->TakeNotice(); !notice.empty()) _log(LogLevel::Warning, notice);
  if (_saving) Engine::RemoveLeftoverTemporaries(_saveFile);

  ProfileFileRead read = ReadProfileFile(_saveFile);
  switch (read.Result) {
    case ProfileFileRead::Outcome::Loaded:
      _profile = std::move(read.Value);
      return;
    case ProfileFileRead::Outcome::Missing:
      return;
    case ProfileFileRead::Outcome::Unreadable:
      // Nothing is known about the player's save, so nothing may replace it.
      _saving = false;
      _log(LogLevel::Error, WithoutFinalPeriod(read.Error) +
                                "; it was left as it is and this run uses a new profile that is not saved.");
      return;
    case ProfileFileRead::Outcome::Damaged:
      if (_saving) {
        moveAside(read.Error);
      } else {
        _log(LogLevel::Error, WithoutFinalPeriod(read.Error) + "; a new profile is used.");
      }
      return;
  }
}

void ProfileService::moveAside(const std::string& reason) {
  const Engine::MovedAside moved = Engine::MoveAside(_saveFile, "corrupt");
  if (!moved.Error.empty()) {
    _log(LogLevel::Error, WithoutFinalPeriod(reason) + "; it could not be moved aside (" + moved.Error +
                              ") and will be replaced at the next save, starting with a new profile.");
    return;
  }
  _log(LogLevel::Error,
       WithoutFinalPeriod(reason) + "; it was moved to \"" + moved.To.string() + "\" and a new profile was started.");
}

const Profile::SaveData* ProfileService::SavedData() const {
  return _profile.SavedData ? &*_profile.SavedData : nullptr;
}

const std::vector<std::optional<Data::NumberData>>* ProfileService::Numbers() const {
  if (!_profile.SavedData || !_profile.SavedData->Numbers) return nullptr;
  return &*_profile.SavedData->Numbers;
}

bool ProfileService::HasTheme(std::string_view id) const {
  if (!_profile.Themes) return false;
  return std::any_of(_profile.Themes->begin(), _profile.Themes->end(),
                     [&](const std::optional<std::string>& theme) { return theme && *theme == id; });
}

void ProfileService::SetBestScore(int32_t score) {
  _profile.BestScore = score;
  save();
}

void ProfileService::AddRuby(int32_t amount) {
  _profile.Ruby = Clamped(static_cast<int64_t>(_profile.Ruby) + amount);
  save();
}

void ProfileService::UseRuby(int32_t amount) {
  if (_profile.Ruby < amount) return;
  _profile.Ruby = Clamped(static_cast<int64_t>(_profile.Ruby) - amount);
  save();
}

void ProfileService::AddTheme(const std::string& id) {
  if (HasTheme(id)) return;
  if (!_profile.Themes) _profile.Themes.emplace();  // a foreign file may hold no list at all
  _profile.Themes->push_back(id);
  save();
}

void ProfileService::SetCurrentTheme(const std::string& id) {
  _profile.CurrentTheme = id;
  save();
}

void ProfileService::SaveGrid(Profile::SaveData board) {
  if (!board.Numbers) board.Numbers.emplace();
  _profile.SavedData = std::move(board);
  _profile.HasSaved = true;
  save();
}

void ProfileService::ClearSavedGame() {
  _profile.SavedData.reset();
  _profile.HasSaved = false;
  save();
}

void ProfileService::FetchCloudData(const CloudGameData& data) {
  if (_datas == nullptr) return;
  if (data.versions <= 0) {
    _log(LogLevel::Error,
         "The remote configuration was rejected: its versions value is " + std::to_string(data.versions) + ".");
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
  std::error_code ignored;
  if (_saveFile.has_parent_path()) std::filesystem::create_directories(_saveFile.parent_path(), ignored);
  if (const auto error = SaveProfileFile(_saveFile, _profile)) {
    std::string reason = *error;
    reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    _log(LogLevel::Error, "The profile was not saved: " + reason);
  }
}

}  // namespace Vesk
