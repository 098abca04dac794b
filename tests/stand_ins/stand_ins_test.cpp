// Making the stand-ins for a run: settings files under the command line's text.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "stand_ins/stand_ins.h"
#include "support/temp_dir.h"

namespace {

TEST(StandIns, TheCommandLineTextGoesOverTheSettingsFile) {
  TestSupport::TempDir dir;
  TestSupport::WriteText(dir / "ads.json", R"({"fill": 0.5, "latency": 3})");
  TestSupport::WriteText(dir / "games.json", R"({"signIn": "decline"})");
  auto created = Sdk::StandIns::Create(
      {.DataDir = dir.Path(), .CacheDir = dir / "cache", .AdsOption = "latency=1", .GamesOption = "latency=0"});
  ASSERT_TRUE(created.Ok()) << created.Error();
  std::unique_ptr<Sdk::StandIns> standIns = created.Take();
  EXPECT_EQ(standIns->Ads().Settings().Fill, 0.5);
  // The option's 1 replaces the file's 3, while the fill above still comes from the file: the
  // merge goes key by key.
  EXPECT_EQ(standIns->Ads().Settings().Latency, 1);
  // The whole struct is compared, so settings named in neither place must keep their defaults.
  EXPECT_EQ(standIns->Games().Settings(), (Sdk::GamesSettings{.SignIn = Sdk::SignInAnswer::Decline, .Latency = 0}));
}

TEST(StandIns, TheCommandLinesScoreServerGoesOverTheSettingsFile) {
  TestSupport::TempDir dir;
  TestSupport::WriteText(dir / "games.json", R"({"server": "https://file.example.org"})");
  {
    auto fromFile = Sdk::StandIns::Create({.DataDir = dir.Path(), .CacheDir = dir / "cache"});
    ASSERT_TRUE(fromFile.Ok()) << fromFile.Error();
    EXPECT_EQ(fromFile.Value()->ScoreServer().Server(), "https://file.example.org");
  }
  {
    auto given = Sdk::StandIns::Create(
        {.DataDir = dir.Path(), .CacheDir = dir / "cache", .GamesServer = "http://127.0.0.1:8787"});
    ASSERT_TRUE(given.Ok()) << given.Error();
    EXPECT_EQ(given.Value()->ScoreServer().Server(), "http://127.0.0.1:8787");
  }
  // The file still names a good server, yet Create fails: a bad address on the command line does
  // not fall back to the file's.
  const auto refused = Sdk::StandIns::Create({.DataDir = dir.Path(), .GamesServer = "scores.example.org"});
  ASSERT_FALSE(refused.Ok());
  EXPECT_NE(refused.Error().find("http:// or https://"), std::string::npos) << refused.Error();
}

TEST(StandIns, ABadFileIsLoggedAndABadOptionTextRefused) {
  TestSupport::TempDir dir;
  TestSupport::WriteText(dir / "ads.json", "{");
  Engine::Log::Clear();
  auto created = Sdk::StandIns::Create({.DataDir = dir.Path(), .CacheDir = dir / "cache"});
  ASSERT_TRUE(created.Ok()) << created.Error();
  std::unique_ptr<Sdk::StandIns> standIns = created.Take();
  // The broken file counts as no file at all, leaving the plain defaults.
  EXPECT_EQ(standIns->Ads().Settings(), Sdk::AdSettings{});
  EXPECT_TRUE(Engine::Log::Contains(Engine::LogLevel::Warning, "ads.json"));

  // ads.json is still broken here and was let pass above, so it is the option text that causes the
  // refusal.
  const auto badAds = Sdk::StandIns::Create({.DataDir = dir.Path(), .AdsOption = "fill=9"});
  ASSERT_FALSE(badAds.Ok());
  EXPECT_NE(badAds.Error().find("fill"), std::string::npos);
  const auto badGames = Sdk::StandIns::Create({.DataDir = dir.Path(), .GamesOption = "signIn=never"});
  ASSERT_FALSE(badGames.Ok());
  EXPECT_NE(badGames.Error().find("signIn"), std::string::npos);
}

TEST(StandIns, OneTickDrivesBothServices) {
  TestSupport::TempDir dir;
  // With no latency on either side, a single tick is enough for both answers.
  auto created = Sdk::StandIns::Create({.DataDir = dir.Path(), .AdsOption = "latency=0", .GamesOption = "latency=0"});
  ASSERT_TRUE(created.Ok()) << created.Error();
  std::unique_ptr<Sdk::StandIns> standIns = created.Take();
  standIns->Ads().Initialize("app");
  standIns->Ads().Rewarded().Load("unit");
  bool answered = false;
  // Only that an answer arrives matters here, so the handler ignores whether signing in succeeded.
  standIns->Games().Authenticate([&](bool) { answered = true; });
  standIns->Tick(1.0 / 60);
  EXPECT_TRUE(standIns->Ads().Rewarded().IsLoaded());
  EXPECT_TRUE(answered);
}

}  // namespace
