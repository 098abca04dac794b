#pragma once
// The browser backend's storage: the data and cache folders are folders of
// the module's memory file system, and the data folder's files (the save
// file, the settings) are kept in the page's localStorage through a
// WebFileMirror, so they outlive the page with the desktop's exact bytes.
#include <optional>
#include <string>

#include "engine/backend/storage.h"
#include "engine/backends/web/web_file_mirror.h"
#include "engine/files/folder_storage.h"
#include "engine/files/stored_settings.h"

namespace Engine::Web {

class WebStorage final : public Storage {
 public:
  // Puts the kept files back into the data folder before the settings are
  // read from it. Keys are keyPrefix + file name.
  WebStorage(std::string dataPath, std::string cachePath, std::string keyPrefix, SettingsDiagnostics diagnostics);

  const std::string& PersistentDataPath() const override { return _dataPath; }
  const std::string& TemporaryCachePath() const override { return _cachePath; }
  StoredSettings& Settings() override { return *_settings; }
  // Retries a failed settings write, then keeps every changed file in localStorage.
  void Flush() override;
  // Keeps every changed file in localStorage; the page calls it after each frame.
  void Sync() { _files.Sync(); }

 private:
  std::string _dataPath;
  std::string _cachePath;
  WebFileMirror _files;
  // Made once the files are back, so the settings read the kept copy; in the
  // file the desktop uses.
  std::optional<FileSettings> _settings;
};

}  // namespace Engine::Web
