// The stand-ins' screens in a game's world: the ads' and the leaderboard's, kept across
// scene loads with the stand-ins they show.
#include <gtest/gtest.h>

#include "content/stand_in_screens.h"
#include "engine/core/world.h"
#include "stand_ins/stand_ins.h"
#include "support/temp_dir.h"

namespace {

TEST(StandInScreens, InstalledTheyKeepWorkingAcrossSceneLoads) {
  TestSupport::TempDir dir;
  auto created = Sdk::StandIns::Create({.DataDir = dir.Path(), .AdsOption = "latency=0", .GamesOption = "latency=0"});
  ASSERT_TRUE(created.Ok()) << created.Error();
  std::unique_ptr<Sdk::StandIns> standIns = created.Take();
  Engine::World world;
  world.RegisterScene("Menu", [](Engine::World& w) { w.CreateObject("MenuRoot"); });
  standIns->Install(world);
  // Built once, before either scene load; nothing below builds the screens again, so finding them
  // later shows that they outlived both loads.
  Content::BuildStandInScreens(world, *standIns);
  world.LoadScene("Menu");
  world.Frame(1.0 / 60);
  world.LoadScene("Menu");
  world.Frame(1.0 / 60);

  standIns->Ads().Initialize("app");
  standIns->Ads().CreateBanner("banner", Sdk::AdPosition::Bottom)->Load();
  standIns->Games().Authenticate({});
  world.Frame(1.0 / 60);
  world.Frame(1.0 / 60);
  // The ad and sign-in requests were made before the two frames above, and their results are
  // looked at only after those frames.
  EXPECT_NE(world.FindObject("AdBanner"), nullptr) << "the banner's view shows it";
  EXPECT_TRUE(standIns->Games().IsAuthenticated());
  standIns->Games().ShowLeaderboardUI("board");
  world.Frame(1.0 / 60);
  EXPECT_NE(world.FindObject("LeaderboardScreen"), nullptr);
}

}  // namespace
