// The save-file path is built from the platform's data directory.
#include <gtest/gtest.h>

#include "engine/files/paths.h"
#include "game/services/c.h"

namespace {

TEST(FilePaths, SaveFileIsTheDataDirectoryPlusOneSeparatorAndTheFileName) {
  for (const std::string folder : {"/tmp/upshot-data", "/tmp/upshot-data/", "/tmp//upshot-data//"}) {
    Engine::Paths::Configure({.AppName = C::AppName, .DataDirOverride = folder, .CacheDirOverride = "/tmp"});
    EXPECT_EQ(C::FilePaths::GameData(), "/tmp/upshot-data/BDvtuHhlFEiDpJwkbWER") << folder;
  }
  Engine::Paths::Reset();
}

// A test or tool that never set the folder must not reach the player's save.
TEST(FilePathsDeathTest, AskingBeforeStartUpSetTheFolderStopsLoudly) {
  Engine::Paths::Reset();
  EXPECT_DEATH(C::FilePaths::GameData(), "data folder was asked for before start-up set it");
  EXPECT_DEATH(Engine::Paths::TemporaryCachePath(), "cache folder was asked for before start-up set it");
  EXPECT_FALSE(Engine::Paths::IsConfigured());
}

TEST(FilePaths, DataDirectoryIsNamedAfterTheGame) {
  // Done here through the engine's own rules, so C::FilePaths can stay fixed for the process.
  Engine::PathEnvironment environment{
      .Home = "/home/ann", .XdgDataHome = "", .XdgCacheHome = "", .TempDir = "", .UserId = 7};
  EXPECT_EQ(Engine::ResolvePersistentDataDir({.AppName = C::AppName, .DataDirOverride = {}, .CacheDirOverride = {}},
                                             environment),
            "/home/ann/.local/share/upshot");
}

}  // namespace
