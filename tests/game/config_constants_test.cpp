// The save-file path is built from the platform's data directory.
#include <gtest/gtest.h>

#include "engine/platform/paths.h"
#include "game/services/c.h"

namespace {

TEST(FilePaths, SaveFileIsTheDataDirectoryPlusOneSeparatorAndTheFileName) {
  const std::string& path = C::FilePaths::GameData();
  ASSERT_TRUE(Engine::Paths::IsConfigured()) << "first use sets the paths up when nobody did";
  EXPECT_EQ(path, Engine::Paths::PersistentDataPath() + "/BDvtuHhlFEiDpJwkbWER");
  EXPECT_EQ(path.find("//"), std::string::npos);
  EXPECT_EQ(&C::FilePaths::GameData(), &path) << "worked out once";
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
