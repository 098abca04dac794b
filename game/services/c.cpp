#include "game/services/c.h"

#include "engine/platform/paths.h"

std::string C::FilePaths::GameData() { return Engine::Paths::PersistentDataPath() + "/" + GameDataFileName; }
