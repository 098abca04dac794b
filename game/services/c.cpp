/*
 * Builds the save file's path anew on each call from the persistent data directory.
 */
#include "game/services/c.h"

#include "engine/files/paths.h"

std::string C::FilePaths::GameData() { return Engine::Paths::PersistentDataPath() + "/" + GameDataFileName; }
