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
  std::string error;
  auto standIns = Sdk::StandIns::Create(
      {.DataDir = dir.Path(), .CacheDir = dir / "cache", .AdsOption = "latency=1", .GamesOption = "latency=0"}, error);
  ASSERT_TRUE(standIns) << error;
  EXPECT_EQ(standIns->Ads().Settings().Fill, 0.5);
  EXPECT_EQ(standIns->Ads().Settings().Latency, 1);
  EXPECT_EQ(standIns->Games().Settings(), (Sdk::GamesSettings{.SignIn = Sdk::SignInAnswer::Decline, .Latency = 0}));
}

TEST(StandIns, TheCommandLinesScoreServerGoesOverTheSettingsFile) {
  TestSupport::TempDir dir;
  TestSupport::WriteText(dir / "games.json", R"({"server": "https://file.example.org"})");
  std::string error;
  auto fromFile = Sdk::StandIns::Create({.DataDir = dir.Path(), .CacheDir = dir / "cache"}, error);
  ASSERT_TRUE(fromFile) << error;
  EXPECT_EQ(fromFile->ScoreServer().Server(), "https://file.example.org");
  fromFile.reset();
  auto given = Sdk::StandIns::Create(
      {.DataDir = dir.Path(), .CacheDir = dir / "cache", .GamesServer = "http://127.0.0.1:8787"}, error);
  ASSERT_TRUE(given) << error;
  EXPECT_EQ(given->ScoreServer().Server(), "http://127.0.0.1:8787");
  given.reset();
  EXPECT_FALSE(Sdk::StandIns::Create({.DataDir = dir.Path(), .GamesServer = "scores.example.org"}, error));
  EXPECT_NE(error.find("http:// or https://"), std::string::npos) << error;
}

TEST(StandIns, ABadFileIsLoggedAndABadOptionTextRefused) {
  TestSupport::TempDir dir;
  TestSupport::WriteText(dir / "ads.json", "{");
  Engine::Log::Clear();
  std::string error;
  auto standIns = Sdk::StandIns::Create({.DataDir = dir.Path(), .CacheDir = dir / "cache"}, error);
  ASSERT_TRUE(standIns);
  EXPECT_EQ(standIns->Ads().Settings(), Sdk::AdSettings{});
  EXPECT_TRUE(Engine::Log::Contains(Engine::LogLevel::Warning, "ads.json"));

  EXPECT_FALSE(Sdk::StandIns::Create({.DataDir = dir.Path(), .AdsOption = "fill=9"}, error));
  EXPECT_NE(error.find("fill"), std::string::npos);
  EXPECT_FALSE(Sdk::StandIns::Create({.DataDir = dir.Path(), .GamesOption = "signIn=never"}, error));
  EXPECT_NE(error.find("signIn"), std::string::npos);
}

TEST(StandIns, OneTickDrivesBothServices) {
  TestSupport::TempDir dir;
  std::string error;
  auto standIns =
      Sdk::StandIns::Create({.DataDir = dir.Path(), .AdsOption = "latency=0", .GamesOption = "latency=0"}, error);
  ASSERT_TRUE(standIns);
  standIns->Ads().Initialize("app");
  standIns->Ads().Rewarded().Load("unit");
  bool answered = false;
  standIns->Games().Authenticate([&](bool) { answered = true; });
  standIns->Tick(1.0 / 60);
  EXPECT_TRUE(standIns->Ads().Rewarded().IsLoaded());
  EXPECT_TRUE(answered);
}

}  // namespace
