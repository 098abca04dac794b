// The games-services stand-in's leaderboard screen: its rows, the player's best, its
// close button.
#include <gtest/gtest.h>

#include "content/leaderboard_screen.h"
#include "engine/core/world.h"
#include "engine/ui/ui_rect.h"
#include "stand_ins/support/service_pump.h"
#include "stand_ins/ui_clicks.h"
#include "support/temp_dir.h"

namespace {

// Checks how scores are written as text and how the leaderboard screen lays them out. The fixture
// ties a local games service to a world through a pump component, signs in, and reads the
// overlay's labels back as rows. Time comes from a counter that the test moves by hand, so the
// dates shown are fixed. Reported scores and the opened screen are looked at after a frame has
// run, while closing is expected to take effect at once.
constexpr double kFrame = 1.0 / 60.0;

TEST(LeaderboardScoreText, ThousandsApart) {
  EXPECT_EQ(Sdk::FormatLeaderboardScore(4096), "4 096");
  EXPECT_EQ(Sdk::FormatLeaderboardScore(100), "100");
  EXPECT_EQ(Sdk::FormatLeaderboardScore(1234567), "1 234 567");
  EXPECT_EQ(Sdk::FormatLeaderboardScore(-5000), "-5 000");
  // The lowest value has no positive counterpart in 64 bits, so a formatter that merely flips the
  // sign would overflow here.
  EXPECT_EQ(Sdk::FormatLeaderboardScore(INT64_MIN), "-9 223 372 036 854 775 808");
}

class LeaderboardViewsTest : public ::testing::Test {
 protected:
  LeaderboardViewsTest() {
    world.CreateObject("Services")->AddComponent<Sdk::ServicePump>()->Services = {&games};
    overlay = Content::BuildLeaderboardScreen(world, games);
    // The callback is left empty; the frame that follows gives the sign-in its chance to finish
    // before a test begins.
    games.Authenticate({});
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  // Each shown row as its columns, "rank|score|date|note".
  std::vector<std::string> rows() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < Sdk::LeaderboardOverlay::kRows; ++i) {
      // A row without a rank counts as unused, so the result holds only filled rows, top to
      // bottom.
      if (overlay->Ranks[i]->Text.empty()) continue;
      out.push_back(overlay->Ranks[i]->Text + "|" + overlay->Scores[i]->Text + "|" + overlay->Dates[i]->Text + "|" +
                    overlay->Notes[i]->Text);
    }
    return out;
  }
  Engine::ScreenRect rectOf(const Engine::Ref<Engine::Label>& label) const {
    return label->gameObject()->GetComponent<Engine::UIRect>()->GetScreenRect();
  }

  TestSupport::TempDir dir;
  Engine::World world;
  int64_t now = 1714521600;
  // The clock reads the counter at the moment of the call, so moving it between reports dates the
  // scores differently. The folder must be declared first, since the path is built from it.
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

  // Twelve reports of 100 to 1200, a day apart from 2024-05-01. The ten best are 1200 down to 300,
  // so the last row is the third report, dated 2024-05-03, and 100 and 200 drop out.
  for (int i = 1; i <= 12; ++i) {
    games.ReportScore(100 * i, "board", {});
    now += 86400;
  }
  // The screen stayed open during the reports, so this also shows that an open board picks up new
  // scores.
  frames(1);
  const auto shown = rows();
  ASSERT_EQ(shown.size(), 10u);
  EXPECT_EQ(shown.front(), "1.|1 200|2024-05-12|your best");
  EXPECT_EQ(shown.back(), "10.|300|2024-05-03|");
  EXPECT_EQ(overlay->Empty->Text, "");
  // Only the difference in tint is checked, not the colour itself, so the palette can change
  // freely.
  EXPECT_FALSE(overlay->Scores[0]->Tint == overlay->Scores[1]->Tint) << "the player's best stands out";
  EXPECT_TRUE(overlay->Scores[1]->Tint == overlay->Scores[9]->Tint);

  // Aligned columns: in every row a column has the same place and alignment, the
  // rank and the score against their right edge, so the digits line up whatever
  // their count ("1 200" above "300"), and the dates start where the others do.
  for (size_t i = 1; i < Sdk::LeaderboardOverlay::kRows; ++i) {
    for (const auto* column : {&overlay->Ranks, &overlay->Scores, &overlay->Dates}) {
      const Engine::ScreenRect first = rectOf((*column)[0]), here = rectOf((*column)[i]);
      EXPECT_EQ(here.x, first.x) << i;
      EXPECT_EQ(here.w, first.w) << i;
      // Screen y grows upwards, so a lower row has the smaller y.
      EXPECT_LT(here.y, rectOf((*column)[i - 1]).y) << "each row under the one before";
    }
  }
  EXPECT_EQ(overlay->Ranks[3]->Align, Engine::TextAlign::Right);
  EXPECT_EQ(overlay->Scores[3]->Align, Engine::TextAlign::Right);
  EXPECT_EQ(overlay->Dates[3]->Align, Engine::TextAlign::Left);
  // The right edge of one column may touch the left edge of the next but not pass it, so long
  // texts have separate places.
  EXPECT_LE(rectOf(overlay->Ranks[0]).x + rectOf(overlay->Ranks[0]).w, rectOf(overlay->Scores[0]).x);
  EXPECT_LE(rectOf(overlay->Scores[0]).x + rectOf(overlay->Scores[0]).w, rectOf(overlay->Dates[0]).x);

  ASSERT_TRUE(SdkTest::Click(world, "LeaderboardCloseBtn"));
  EXPECT_FALSE(games.IsLeaderboardOpen());
  EXPECT_FALSE(SdkTest::IsShown(world, "LeaderboardScreen"));
}

}  // namespace
