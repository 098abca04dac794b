#pragma once
// Storage in two folders of the file system: the desktop's and the headless
// runner's. Settings live in "settings.txt" in the data folder.
#include <string>

#include "engine/backend/storage.h"
#include "engine/files/stored_settings.h"

namespace Engine {

class FolderStorage final : public Storage {
 public:
  // The folders are used as given (see Paths for the desktop's); they are
  // created by whoever first writes into them.
  FolderStorage(std::string dataPath, std::string cachePath, SettingsDiagnostics diagnostics = {});

  const std::string& PersistentDataPath() const override { return _dataPath; }
  const std::string& TemporaryCachePath() const override { return _cachePath; }
  StoredSettings& Settings() override { return _settings; }
  // Settings are written through as they change; this retries a failed write.
  void Flush() override { _settings.Save(); }

  static constexpr const char* kSettingsFileName = "settings.txt";

 private:
  std::string _dataPath;
  std::string _cachePath;
  FileSettings _settings;
};

}  // namespace Engine
