// The stand-in end of a run: reaching the dead zone stops the run and shows
// "Game over" with the score for two seconds, then a new run starts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/game_over_fallback.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "game/gameplay/score.h"
#include "session_fixture.h"

namespace {
using nlohmann::json;

class GameOverFallback : public TestSupport::SessionTest {
 protected:
  bool Start() {
    App::GameOptions options;
    // The fallback has to be asked for; the last test starts without this option and expects no
    // banner.
    options.GameOverFallback = true;
    return StartGame({540, 960}, options);
  }
  // A full column low down: its lowest numbers come to rest on the dead line.
  void SinkAColumn(int score) {
    json board = State()["board"];
    json column = json::array();
    // The values alternate 2, 4, 2, 4 up the column, so no two neighbours are equal and could
    // merge.
    for (int r = 0; r < board["rows"].get<int>(); ++r) column.push_back({{"x", 2}, {"y", r}, {"value", r % 2 ? 4 : 2}});
    Ok({{"cmd", "set-board"}, {"cells", column}});
    // The score is set directly, since a board that is put in place earns nothing by itself.
    app->World().FindObjectOfType<Gameplay::Score>()->UpdateScore(score);
  }
  bool BannerShown() {
    Engine::GameObject* banner = app->World().FindObject("GameOverBanner");
    // The banner may be missing or merely switched off; both count as not shown.
    return banner && banner->ActiveInHierarchy();
  }
  std::string ScoreShown() {
    Engine::GameObject* label = app->World().FindObject("GameOverScore");
    return label ? label->GetComponent<Engine::Label>()->Text : "";
  }
};

TEST_F(GameOverFallback, ShowsTheScoreForTwoSecondsThenANewRunStarts) {
  ASSERT_TRUE(Start());
  StartRun();
  EXPECT_FALSE(BannerShown());
  SinkAColumn(1234);
  Frames(10);
  json over = State();
  ASSERT_EQ(over["state"], "GAMEOVER");
  EXPECT_TRUE(BannerShown());
  EXPECT_EQ(ScoreShown(), "1234");
  // With the game clock at 0, the two seconds can only be counted on real time.
  EXPECT_EQ(over["timeScale"], 0.0) << "the board stands still";
  // 10 and 100 frames make about 1.8 seconds at 60 a second, still inside the two. The 20 further
  // on bring it to about 2.2, past the end.
  Frames(100);
  json still = State();
  EXPECT_EQ(still["state"], "GAMEOVER") << "shown for two seconds of real time";
  EXPECT_EQ(still["board"]["rootLocalY"], over["board"]["rootLocalY"]);
  Frames(20);
  json fresh = State();
  EXPECT_FALSE(BannerShown());
  EXPECT_EQ(fresh["state"], "PLAYING");
  EXPECT_EQ(fresh["board"]["cells"], json::array());
  EXPECT_EQ(fresh["score"], 0);
  EXPECT_EQ(fresh["timeScale"], 1.0);
}

TEST_F(GameOverFallback, TheNewRunPlaysAndCanEndAgain) {
  ASSERT_TRUE(Start());
  StartRun();
  SinkAColumn(10);
  // 140 frames are about 2.3 seconds, enough for the banner to come and go and the new run to
  // begin.
  Frames(140);
  ASSERT_EQ(State()["state"], "PLAYING");
  json columns = State()["board"]["columnScreenX"];
  json y = State()["board"]["shootScreenY"];
  Ok({{"cmd", "press"}, {"x", columns[0]}, {"y", y}});
  Frames(1);
  Ok({{"cmd", "release"}, {"x", columns[0]}, {"y", y}});
  Frames(40);
  EXPECT_EQ(State()["board"]["cells"].size(), 1u) << "the new run takes shots";
  SinkAColumn(20);
  Frames(10);
  EXPECT_EQ(State()["state"], "GAMEOVER");
  EXPECT_EQ(ScoreShown(), "20");
}

TEST_F(GameOverFallback, IsLeftOutUnlessAsked) {
  ASSERT_TRUE(StartGame());
  StartRun();
  SinkAColumn(5);
  // 200 frames are over three seconds, longer than the whole fallback takes, so a late banner
  // would be seen too.
  Frames(200);
  EXPECT_EQ(app->World().FindObject("GameOverBanner"), nullptr);
  EXPECT_NE(State()["state"], "GAMEOVER");
}

}  // namespace
