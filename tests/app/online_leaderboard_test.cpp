// The leaderboard screen of a game pointed at a score server, as pixels on a phone's
// screen: "Loading" until the boards come, the all-time board with the player's place
// after a gap and its row in gold, today's board behind its tab, and this device's
// board under a line saying so when the server cannot be reached. The server is a
// loopback stand-in with canned answers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/game_app.h"
#include "app/runner/runner_protocol.h"
#include "content/palette.h"
#include "engine/backend/reachability.h"
#include "engine/ui/ui_rect.h"
#include "stand_ins/games/leaderboard_views.h"
#include "stand_ins/stand_ins.h"
#include "support/booted_game.h"
#include "support/loopback_http_server.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;

json Row(int rank, const std::string& name) { return {{"rank", rank}, {"name", name}, {"score", 5000 - rank}}; }

// All time: 40 players, the player 20th; today: three, the player first.
TestSupport::HttpReply Answer(int, const std::string& path) {
  if (path == "/v1/players") return {TestSupport::HttpReply::Kind::Whole, 201, R"({"id":1,"name":"Ann","token":"t"})"};
  json board = {{"top", json::array()}, {"neighbours", json::array()}};
  const bool today = path.rfind("/v1/boards/daily/", 0) == 0;
  const int players = today ? 3 : 40, you = today ? 1 : 20;
  board["players"] = players;
  for (int rank = 1; rank <= players; ++rank) {
    board["top"].push_back(Row(rank, rank == you ? "Ann" : "P" + std::to_string(rank)));
    if (std::abs(rank - you) <= 5) board["neighbours"].push_back(board["top"].back());
  }
  board["you"] = {{"rank", you}, {"score", 5000 - you}};
  return {TestSupport::HttpReply::Kind::Whole, 200, board.dump()};
}

class OnlineLeaderboard : public ::testing::Test {
 protected:
  void Start(bool online) {
    App::GameOptions options;
    options.Seed = 3;
    options.Screen = {1170, 2532};  // a phone: 390 x 844 points at 3 pixels each
    options.DataDir = data.Path();
    options.AssetDir = UPSHOT_SOURCE_DIR "/assets";
    options.GamesServer = server.Url("");
    Engine::Result<std::unique_ptr<App::GameApp>> started = App::GameApp::Start(options);
    ASSERT_TRUE(started.Ok()) << started.Error();
    app = started.Take();
    dynamic_cast<Engine::SwitchedReachability&>(app->Cloud().Reachability()).SetReachable(online);
    session = std::make_unique<App::RunnerSession>(*app);
    ASSERT_EQ(TestSupport::RunUntilBooted(*app), "Menu");
    overlay = app->World().FindObjectOfType<Sdk::LeaderboardOverlay>();
    ASSERT_TRUE(overlay);
  }
  bool Click(const std::string& name) {
    bool quit = false;
    return session->Handle(json{{"cmd", "click"}, {"name", name}}.dump(), quit)["ok"] == true;
  }
  // Opens the leaderboard as a player does: the menu signs in first.
  void Open() {
    ASSERT_TRUE(Click("LeaderboardBtn"));
    // The first press signs in; once signed in, a press opens the screen at once.
    for (int i = 0; i < 120 && !app->StandIns().Games().IsLeaderboardOpen(); ++i) {
      if (i % 30 == 29)
        Click("LeaderboardBtn");
      else
        app->RunFrames(1);
    }
    ASSERT_TRUE(app->StandIns().Games().IsLeaderboardOpen());
  }
  // Pixels of the last frame inside a label's rectangle near `color`.
  int PixelsNear(const Engine::Ref<Engine::Label>& label, Engine::Color color) {
    return PixelsNear(label->gameObject(), color);
  }
  int PixelsNear(Engine::GameObject* node, Engine::Color color) {
    const Engine::Bitmap* frame = app->ScreenPixels();
    const Engine::ScreenRect rect = node->GetComponent<Engine::UIRect>()->GetScreenRect();
    int count = 0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.h); ++y) {
      for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.w); ++x) {
        if (x < 0 || y < 0 || x >= frame->width || y >= frame->height) continue;
        const Engine::Rgba8 p = frame->At(x, frame->height - 1 - y);
        const auto near = [](uint8_t channel, float wanted) { return std::abs(channel - wanted * 255) < 24; };
        count += near(p.r, color.r) && near(p.g, color.g) && near(p.b, color.b);
      }
    }
    return count;
  }
  std::string Text(const Engine::Ref<Engine::Label>& label) { return label->Text; }

  TestSupport::TempDir data;
  TestSupport::LoopbackHttpServer server{Answer};
  std::unique_ptr<App::GameApp> app;
  std::unique_ptr<App::RunnerSession> session;
  Sdk::LeaderboardOverlay* overlay = nullptr;
};

TEST_F(OnlineLeaderboard, LoadingThenTheBoardsWithThePlayersPlace) {
  Start(/*online=*/true);
  Open();
  app->RunFrames(1);
  EXPECT_EQ(Text(overlay->Status), "Loading scores...");
  EXPECT_GT(PixelsNear(overlay->Status, Content::Palette::Muted), 50);
  EXPECT_EQ(PixelsNear(overlay->Scores[0], Content::Palette::BoardRow), 0) << "no rows while loading";

  app->RunFrames(2);
  EXPECT_EQ(Text(overlay->Status), "Your place: 20 of 40");
  // The top six, a gap, the player between its neighbours; its row alone in gold.
  EXPECT_EQ(Text(overlay->Ranks[5]), "6.");
  EXPECT_EQ(Text(overlay->Ranks[6]), "...");
  EXPECT_EQ(Text(overlay->Ranks[8]), "20.");
  EXPECT_EQ(Text(overlay->Dates[8]), "Ann");
  EXPECT_GT(PixelsNear(overlay->Scores[8], Content::Palette::Gold), 100);
  EXPECT_EQ(PixelsNear(overlay->Scores[7], Content::Palette::Gold), 0);
  EXPECT_GT(PixelsNear(overlay->Scores[7], Content::Palette::BoardRow), 100);
  Engine::GameObject* allTimeCaption = overlay->AllTimeTab->gameObject();
  EXPECT_GT(PixelsNear(allTimeCaption, Content::Palette::Other), 1000) << "the chosen tab stands out";

  ASSERT_TRUE(Click("TodayTab"));
  app->RunFrames(1);
  EXPECT_EQ(Text(overlay->Status), "Your place: 1 of 3");
  EXPECT_GT(PixelsNear(overlay->Scores[0], Content::Palette::Gold), 100);
  EXPECT_EQ(Text(overlay->Ranks[3]), "");
  EXPECT_LT(PixelsNear(allTimeCaption, Content::Palette::Other), 100);
}

TEST_F(OnlineLeaderboard, OutOfReachItShowsThisDevicesBoardAndSaysSo) {
  Start(/*online=*/false);
  Open();
  app->RunFrames(2);
  EXPECT_EQ(Text(overlay->Status), "Server out of reach: scores on this device");
  EXPECT_GT(PixelsNear(overlay->Status, Content::Palette::Muted), 50);
  EXPECT_EQ(Text(overlay->Empty), "No scores yet");
  EXPECT_EQ(server.Requests(), 0);
}

}  // namespace
