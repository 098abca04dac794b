#pragma once
// Owns the player profile: best score, rubies, owned themes, the current
// theme and one saved run. Loads it from the save file at start-up and writes
// the whole profile back (atomically) after every change.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/game_config.h"
#include "game/services/profile.h"

namespace Gameplay {
class Grid;
}

namespace Vesk {

enum class LogLevel { Info, Warning, Error };
using LogSink = std::function<void(LogLevel, const std::string&)>;

class ProfileService {
 public:
  // Nothing is read until Load(). Without a sink, messages go to stderr.
  explicit ProfileService(std::filesystem::path saveFile, LogSink log = {});

  // Start-up: reads the save file. A missing file gives a new profile and
  // writes nothing; a damaged one is logged, moved aside as
  // "<name>.corrupt-<time>" and replaced by a new profile. Always ends with a
  // profile in place.
  void Load();

  int32_t BestScore() const { return _profile.BestScore; }
  int32_t Ruby() const { return _profile.Ruby; }
  const std::optional<std::string>& CurrentTheme() const { return _profile.CurrentTheme; }
  bool HasSaved() const { return _profile.HasSaved; }
  // The saved run, or null when there is none.
  const Profile::SaveData* SavedData() const;
  // The saved run's numbers, or null when there is no saved run.
  const std::vector<std::optional<::Data::NumberData>>* Numbers() const;
  bool HasTheme(std::string_view id) const;
  const Profile& Current() const { return _profile; }

  // Each of these saves the whole profile, unless it changes nothing.
  void SetBestScore(int32_t score);
  void AddRuby(int32_t amount);
  void UseRuby(int32_t amount);          // only when the balance covers it
  void AddTheme(const std::string& id);  // only when not owned yet
  void SetCurrentTheme(const std::string& id);
  // Replaces any earlier saved run with `board` and marks it as waiting.
  void SaveGrid(Profile::SaveData board);
  // Stores the live board: every numbered cell and the root's local position.
  void SaveGrid(const Gameplay::Grid& grid, int32_t score);
  void ClearSavedGame();

  // The configuration record is not assigned by the game; without one, these
  // do nothing and return nothing.
  void AttachGameData(GameData* datas) { _datas = datas; }
  void FetchCloudData(const CloudGameData& data);
  const CloudGameData* GetCloudGameLocalData() const;

  // An in-memory diagnostic log, never saved or shown.
  void LogMessage(const std::string& text) { _message += text + "\n"; }
  const std::string& Message() const { return _message; }

 private:
  void save();
  void moveAside(const std::string& reason);

  std::filesystem::path _saveFile;
  LogSink _log;
  Profile _profile;
  GameData* _datas = nullptr;
  std::string _message;
};

}  // namespace Vesk
