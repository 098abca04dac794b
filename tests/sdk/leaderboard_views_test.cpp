// The games-services stand-in's leaderboard screen: its rows, the player's best, its
// close button.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "sdk/games/leaderboard_views.h"
#include "sdk/support/service_pump.h"
#include "support/temp_dir.h"
#include "ui_clicks.h"

namespace {

// Checks the text of a single leaderboard row, then the whole screen inside a running world. The
// fixture hands the games services to a pump, builds the overlay on them and signs in, because
// scores and the screen need a signed-in player. Tests act on the services, run a frame so that
// the overlay catches up, and read its labels.
constexpr double kFrame = 1.0 / 60.0;

TEST(LeaderboardRowText, RankScoreDateAndTheMark) {
  EXPECT_EQ(Sdk::FormatLeaderboardRow({1, 4096, "2024-05-01", "You", true}), "1.  4 096   2024-05-01   your best");
  EXPECT_EQ(Sdk::FormatLeaderboardRow({12, 100, "2024-05-02", "You", false}), "12.  100   2024-05-02");
  EXPECT_EQ(Sdk::FormatLeaderboardRow({3, 1234567, "x", "", false}), "3.  1 234 567   x");
  EXPECT_EQ(Sdk::FormatLeaderboardRow({3, -5000, "x", "", false}), "3.  -5 000   x");
  // The magnitude of INT64_MIN doesn't fit in int64_t, so the digits cannot be had by simply
  // negating the value.
  EXPECT_EQ(Sdk::FormatLeaderboardRow({1, INT64_MIN, "x", "", false}), "1.  -9 223 372 036 854 775 808   x");
}

class LeaderboardViewsTest : public ::testing::Test {
 protected:
  LeaderboardViewsTest() {
    world.CreateObject("Services")->AddComponent<Sdk::ServicePump>()->Services = {&games};
    overlay = Sdk::BuildLeaderboardOverlay(world, games);
    games.Authenticate({});
    // Sign-in is answered from the frame loop; with zero latency one frame is enough.
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  std::vector<std::string> rows() const {
    std::vector<std::string> out;
    // The overlay's row labels exist whether or not they are in use, and an unused one has empty
    // text. Only filled rows are returned.
    for (const auto& row : overlay->Rows)
      if (!row->Text.empty()) out.push_back(row->Text);
    return out;
  }

  TestSupport::TempDir dir;
  Engine::World world;
  int64_t now = 1714521600;
  // Built from dir, so it must stay declared after it. The clock reads now at each call, so a test
  // moves the date by changing that field.
  Sdk::LocalGamesServices games{dir / "scores.json", {.Latency = 0}, [this] { return now; }};
  Sdk::LeaderboardOverlay* overlay = nullptr;
};

TEST_F(LeaderboardViewsTest, TheTenBestWithThePlayersBestMarkedAndAClose) {
  frames(1);
  EXPECT_FALSE(SdkTest::IsShown(world, "LeaderboardScreen"));
  games.ShowLeaderboardUI("board");
  frames(1);
  ASSERT_TRUE(SdkTest::IsShown(world, "LeaderboardScreen"));
  EXPECT_TRUE(rows().empty());
  EXPECT_EQ(overlay->Empty->Text, "No scores yet");

  // Scores rise from 100 to 1200, one a day from 1 May. The best therefore falls on 12 May, and
  // the tenth best is 300 on 3 May. The screen is already open, so this also shows that it follows
  // new scores.
  for (int i = 1; i <= 12; ++i) {
    games.ReportScore(100 * i, "board", {});
    now += 86400;
  }
  frames(1);
  const auto shown = rows();
  ASSERT_EQ(shown.size(), 10u);
  EXPECT_EQ(shown.front(), "1.  1 200   2024-05-12   your best");
  EXPECT_EQ(shown.back(), "10.  300   2024-05-03");
  EXPECT_EQ(overlay->Empty->Text, "");
  EXPECT_FALSE(overlay->Rows[0]->Tint == overlay->Rows[1]->Tint) << "the player's best stands out";
  EXPECT_TRUE(overlay->Rows[1]->Tint == overlay->Rows[9]->Tint);

  ASSERT_TRUE(SdkTest::Click(world, "LeaderboardCloseBtn"));
  EXPECT_FALSE(games.IsLeaderboardOpen());
  // No frame runs between the click and this check: the screen hides at once.
  EXPECT_FALSE(SdkTest::IsShown(world, "LeaderboardScreen"));
}

}  // namespace
