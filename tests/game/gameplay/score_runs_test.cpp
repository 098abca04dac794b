// The run's bests on the local leaderboard: every best a run reaches is reported,
// and the board lists each run once, at its best.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/backend/device.h"
#include "engine/core/world.h"
#include "engine/files/stored_settings.h"
#include "game/gameplay/score.h"
#include "game/services/g.h"
#include "game/services/leaderboard_service.h"
#include "game/services/profile_service.h"
#include "stand_ins/games/local_games_services.h"
#include "support/started_services.h"
#include "support/temp_dir.h"

namespace Gameplay {
namespace {

// Feeds gains to a Score whose reports go through the leaderboard service to a local games
// service, then reads the rows that the leaderboard screen would list. DoReset separates the runs,
// and the games service is ticked after signing in and again after the last gain, before its
// results are read.
TEST(ScoreRuns, TwoRunsOfNewBestsAreTwoEntriesOnTheBoard) {
  Engine::InMemorySettings settings;
  Engine::RecordingDevice device;
  TestSupport::DataFolder dataFolder;
  TestSupport::TempDir dir;
  Sdk::LocalGamesServices games(dir / "scores.json", {.Latency = 0}, [] { return int64_t{1714521600}; });
  Engine::World world;
  Vesk::GameConfig config;
  config.AndroidLeaderboardId = "board";
  std::optional<TestSupport::StartedServices> services;
  services.emplace(world, settings, device, Vesk::ThemeConfig{}, config);
  G::Override<Vesk::LeaderboardService> withLeaderboard(std::make_unique<Vesk::LeaderboardService>(games));
  games.Authenticate({});
  games.Tick(0);
  ASSERT_TRUE(games.IsAuthenticated());
  auto* score = world.CreateObject("Score")->AddComponent<Score>();

  score->DoReset();
  for (int gain : {4, 8, 16, 32}) score->AddScore(gain);  // bests 4, 12, 28, 60
  score->DoReset();
  // The totals are 4, 12, 28, 60, 128 and 256. Reaching 60 only equals the stored best, so this
  // run's first new best is 128.
  for (int gain : {4, 8, 16, 32, 68, 128}) score->AddScore(gain);  // past 60: 128, 256
  score->DoReset();
  score->AddScore(8);  // no best: nothing reported
  games.Tick(0);

  games.ShowLeaderboardUI("board");
  std::vector<int64_t> listed;
  for (const Sdk::LeaderboardRow& row : games.OpenLeaderboard().Rows) listed.push_back(row.Score);
  // Six bests were reached over two runs, yet there is one row per run, highest first. The third
  // run's 8 adds none.
  EXPECT_EQ(listed, (std::vector<int64_t>{256, 60}));
  services.reset();
}

}  // namespace
}  // namespace Gameplay
