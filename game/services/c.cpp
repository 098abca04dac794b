#include "game/services/c.h"

#include "engine/platform/paths.h"

const std::string& C::FilePaths::GameData() {
  static const std::string path = [] {
    // A tool or test that never set the paths up still gets the game's own folders.
    if (!Engine::Paths::IsConfigured())
      Engine::Paths::Configure({.AppName = C::AppName, .DataDirOverride = {}, .CacheDirOverride = {}});
    return Engine::Paths::PersistentDataPath() + "/" + GameDataFileName;
  }();
  return path;
}
