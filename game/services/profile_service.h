#pragma once
// Owns the player profile: best score, rubies, owned themes, the current
// theme and one saved run. Init loads it from the save file; every change
// afterwards writes the whole profile back (atomically). Diagnostics go to the
// engine's log.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/folder_lock.h"
#include "game/services/game_config.h"
#include "game/services/profile.h"
#include "game/services/service.h"

namespace Gameplay {
class Grid;
}

namespace Vesk {

class ProfileService final : public IService {
 public:
  // Nothing is read until Init.
  ProfileService() = default;
  ProfileService(const ProfileService&) = delete;
  ProfileService& operator=(const ProfileService&) = delete;

  // Start-up: loads the save file at C::FilePaths::GameData(), waits until the
  // end of the frame and ends. A missing file gives a new profile and writes
  // nothing; a damaged one is logged, moved aside as "<name>.corrupt-<time>"
  // and replaced by a new profile. One that cannot be read at all (a folder,
  // no permission, an I/O error), or a data folder that another process holds,
  // is left as it is: one log line, and this run saves nothing. Always ends
  // with a profile in place.
  Engine::Routine Init() override;
  // Whether Init has ended; until then every change is refused with a log line.
  bool Ready() const { return _ready; }

  int32_t BestScore() const { return _profile.BestScore; }
  int32_t Ruby() const { return _profile.Ruby; }
  const std::optional<std::string>& CurrentTheme() const { return _profile.CurrentTheme; }
  bool HasSaved() const { return _profile.HasSaved; }
  // The saved run, or null when there is none.
  const Profile::SaveData* SavedData() const;
  // The saved run's numbers in their order, or nothing when there is no saved
  // run. Entries a foreign file left empty are not among them.
  std::optional<std::vector<::Data::NumberData>> Numbers() const;
  // The owned themes in the order they were acquired, without empty entries.
  std::vector<std::string> Themes() const;
  bool HasTheme(std::string_view id) const;
  // The record as stored, empty entries included (what the save tool shows).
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
  void load();
  void save();
  void moveAside(const std::string& reason);
  // False, with one log line, when Init has not ended: a change then would
  // replace the player's save with an empty profile.
  bool allowed(const char* operation) const;

  std::filesystem::path _saveFile;
  std::shared_ptr<Engine::FolderLock> _lock;
  Profile _profile;
  bool _ready = false;
  bool _saving = false;
  bool _replacementSaid = false;  // text without a UTF-8 form was reported
  GameData* _datas = nullptr;
  std::string _message;
};

}  // namespace Vesk
