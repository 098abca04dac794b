#include "game/services/c.h"

#include "engine/platform/paths.h"

const std::string& C::FilePaths::GameData() {
  if (!_gameDataKnown) {
    // A tool or test that never set the paths up still gets the game's own folders.
    if (!Engine::Paths::IsConfigured())
      Engine::Paths::Configure({.AppName = C::AppName, .DataDirOverride = {}, .CacheDirOverride = {}});
    _gameData = Engine::Paths::PersistentDataPath() + "/" + GameDataFileName;
    _gameDataKnown = true;
  }
  return _gameData;
}

void C::FilePaths::ForgetGameData() {
  _gameData.clear();
  _gameDataKnown = false;
}
