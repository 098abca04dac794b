/*
 * Sets up storage over two folders; the settings path is built from _dataPath, which must stay
 * declared before _settings.
 */
#include "engine/files/folder_storage.h"

#include <filesystem>
#include <utility>

namespace Engine {

FolderStorage::FolderStorage(std::string dataPath, std::string cachePath, SettingsDiagnostics diagnostics)
    : _dataPath(std::move(dataPath)),
      _cachePath(std::move(cachePath)),
      _settings(std::filesystem::path(_dataPath) / kSettingsFileName, std::move(diagnostics)) {}

}  // namespace Engine
