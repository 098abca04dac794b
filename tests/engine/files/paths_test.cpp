// Where data and cache folders go, and creating them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/files/paths.h"
#include "support/temp_dir.h"

namespace {

using Engine::PathEnvironment;
using Engine::PathOptions;
using TestSupport::TempDir;
using TestSupport::WriteText;

// Checks where the data and cache folders are placed and how they are created. Each ResolveCase
// pairs options and a made-up environment with the two expected paths, so the machine's own
// variables play no part in the table. The remaining tests cover relative overrides, the shared
// Paths settings and EnsureDirectory, with real folders made inside a TempDir.
struct ResolveCase {
  const char* Name;
  PathOptions Options;
  PathEnvironment Environment;
  const char* ExpectedData;
  const char* ExpectedCache;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const ResolveCase& testCase, std::ostream* out) { *out << testCase.Name; }

// The user id is fixed at 1000, which is where the "-1000" in the expected cache paths comes from.
PathEnvironment environment(std::string home, std::string dataHome, std::string cacheHome, std::string temp) {
  return {.Home = home, .XdgDataHome = dataHome, .XdgCacheHome = cacheHome, .TempDir = temp, .UserId = 1000};
}

// An override left out stays an empty optional, meaning none was given.
PathOptions app(std::optional<std::filesystem::path> dataOverride = {},
                std::optional<std::filesystem::path> cacheOverride = {}) {
  return {.AppName = "game", .DataDirOverride = dataOverride, .CacheDirOverride = cacheOverride};
}

class ResolvePaths : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ResolvePaths, FollowsOverridesThenXdgThenHome) {
  const ResolveCase& c = GetParam();
  EXPECT_EQ(Engine::ResolvePersistentDataDir(c.Options, c.Environment).string(), c.ExpectedData);
  EXPECT_EQ(Engine::ResolveTemporaryCacheDir(c.Options, c.Environment).string(), c.ExpectedCache);
}

// A cache in the temporary folder carries the user id, as in /tmp/game-1000, while one under XDG
// does not: /cache/game. Relative values count as unset, so "rel" falls back to /tmp. With no
// home, data goes inside the cache folder. Trailing slashes are dropped, "/run/data//" giving
// "/run/data", but "/" must stay, or nothing would be left. The case names become test names, so
// they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Paths, ResolvePaths,
    ::testing::Values(
        ResolveCase{"HomeOnly", app(), environment("/home/ann", "", "", ""), "/home/ann/.local/share/game",
                    "/tmp/game-1000"},
        ResolveCase{"XdgSet", app(), environment("/home/ann", "/data", "/cache/", "/var/tmp"), "/data/game",
                    "/cache/game"},
        ResolveCase{"TempDirUsedForCache", app(), environment("/home/ann", "", "", "/var/tmp/"),
                    "/home/ann/.local/share/game", "/var/tmp/game-1000"},
        ResolveCase{"RelativeXdgIgnored", app(), environment("/home/ann", "rel/data", "rel/cache", "rel"),
                    "/home/ann/.local/share/game", "/tmp/game-1000"},
        ResolveCase{"HomeWithTrailingSlash", app(), environment("/home/ann/", "", "", ""),
                    "/home/ann/.local/share/game", "/tmp/game-1000"},
        ResolveCase{"NoHomeAtAll", app(), environment("", "", "", ""), "/tmp/game-1000/data", "/tmp/game-1000"},
        ResolveCase{"OverridesWinAndLoseTrailingSlashes", app("/run/data//", "/run/cache/"),
                    environment("/home/ann", "/data", "/cache", ""), "/run/data", "/run/cache"},
        ResolveCase{"RootOverrideStaysRoot", app("/"), environment("/home/ann", "", "", ""), "/", "/tmp/game-1000"}),
    [](const auto& testCase) { return std::string(testCase.param.Name); });

TEST(Paths, ARelativeOverrideIsTakenFromTheWorkingDirectory) {
  // The trailing slash goes and the working directory comes in front, so the result is absolute;
  // the home folder is not used.
  std::filesystem::path resolved = Engine::ResolvePersistentDataDir(app("saves/"), environment("/h", "", "", ""));
  EXPECT_EQ(resolved, std::filesystem::current_path() / "saves");
}

TEST(Paths, ConfigureResolvesBothDirectoriesFromTheOptions) {
  TempDir dir;
  // Both overrides are given, so the result does not depend on the environment the test runs in.
  // Paths is used through static calls, so what is set here is not tied to this test.
  Engine::Paths::Configure(app(dir / "data", dir / "cache"));
  EXPECT_TRUE(Engine::Paths::IsConfigured());
  EXPECT_EQ(Engine::Paths::PersistentDataPath(), (dir / "data").string());
  EXPECT_EQ(Engine::Paths::TemporaryCachePath(), (dir / "cache").string());
  // Has to come before the Ensure calls: Configure only works out the paths and creates nothing.
  EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "folders are made on first need";

  EXPECT_TRUE(Engine::Paths::EnsurePersistentDataDir().Ok());
  EXPECT_TRUE(Engine::Paths::EnsureTemporaryCacheDir().Ok());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "data"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "cache"));
}

TEST(EnsureDirectory, CreatesNestedFoldersAndAcceptsAnExistingOne) {
  TempDir dir;
  EXPECT_TRUE(Engine::EnsureDirectory(dir / "a" / "b" / "c").Ok());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "b" / "c"));
  // The second call finds the folder already there, which counts as success.
  EXPECT_TRUE(Engine::EnsureDirectory(dir / "a" / "b" / "c").Ok());
}

TEST(EnsureDirectory, NamesTheFolderWhenAFileIsInTheWay) {
  TempDir dir;
  WriteText(dir / "blocker", "x");
  // A file at the very path gets a fixed sentence, compared in full. For a folder below that file
  // only the start is compared, and it must name the folder asked for, not the file that blocks
  // it.
  EXPECT_EQ(Engine::EnsureDirectory(dir / "blocker").Error(),
            "Could not create the directory " + (dir / "blocker").string() + ": a file of that name is in the way.");
  EXPECT_THAT(Engine::EnsureDirectory(dir / "blocker" / "inner").Error(),
              ::testing::StartsWith("Could not create the directory " + (dir / "blocker" / "inner").string() + ": "));
  // An empty path has its own message, as there is no name to put in the usual one.
  EXPECT_EQ(Engine::EnsureDirectory("").Error(), "No directory was given to create.");
}

}  // namespace
