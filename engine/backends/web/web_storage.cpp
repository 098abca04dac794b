/*
 * Ties the settings file to the mirrored data folder, restoring before the settings open.
 */
#include "engine/backends/web/web_storage.h"

#include <filesystem>
#include <utility>

namespace Engine::Web {

WebStorage::WebStorage(std::string dataPath, std::string cachePath, std::string keyPrefix,
                       SettingsDiagnostics diagnostics)
    : _dataPath(std::move(dataPath)),
      _cachePath(std::move(cachePath)),
      _files(_dataPath, std::move(keyPrefix), diagnostics) {
  _files.Restore();
  // Moved only here, since _files was given its copy earlier.
  _settings.emplace(std::filesystem::path(_dataPath) / FolderStorage::kSettingsFileName, std::move(diagnostics));
}

void WebStorage::Flush() {
  // Saved first, so that Sync finds the new settings in the folder.
  _settings->Save();
  _files.Sync();
}

}  // namespace Engine::Web
