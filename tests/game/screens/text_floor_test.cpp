// No text the game draws is too small to read: every glyph of every screen
// and popup, as the frame's draw list holds it, is at least the screen's
// least readable size (14 px at 540 x 960, scaled with the screen), and no
// label's text, drawn at its size, runs wider than its element.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/render/text_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/screens/popups/rating.h"
#include "tests/app/support/run_fixture.h"

namespace RunTests {
namespace {

class TextFloor : public RunFixture {
 protected:
  // Every glyph of the last frame at the floor or above, and every label
  // inside its element; `where` names what is on screen.
  void ExpectReadable(const std::string& where) {
    SCOPED_TRACE(where);
    Frames(1);
    Engine::Graphics& graphics = app->Drawing().Graphics();
    const Engine::TextSystem& text = graphics.Text();
    const float least = Engine::TextSystem::LeastSizeFor(screenSize);
    ASSERT_GT(least, 0);
    float smallest = std::numeric_limits<float>::max();
    int glyphs = 0;
    for (const Engine::DrawCommand& quad : graphics.LastFrame().commands)
      if (const float size = text.GlyphSizeOf(quad); size > 0) {
        ++glyphs;
        smallest = std::min(smallest, size);
      }
    EXPECT_GT(glyphs, 5) << "the screen's text is drawn";
    EXPECT_GE(smallest, least * 0.995f) << "text under the readable size";

    for (const Engine::Label* label : World().FindObjectsOfType<Engine::Label>()) {
      if (!label->IsLive() || label->Text.empty() || label->Tint.a == 0) continue;
      const Engine::ScreenRect box = label->gameObject()->GetComponent<Engine::UIRect>()->GetScreenRect();
      Engine::TextStyle style;
      style.size = label->FontSize * label->gameObject()->GetComponent<Engine::UIRect>()->CanvasScale();
      const float drawn = text.SizeInBox(label->Text, style, {box.w, box.h});
      EXPECT_LE(text.Measure(label->Text, drawn).width, box.w + 1)
          << "\"" << label->Text << "\" runs out of " << label->gameObject()->Name();
    }
  }
  void Escape() {
    Send({{"cmd", "key"}, {"name", "Escape"}});
    Frames(1);
  }
  void WalkEveryScreen();
};

// The menu with its settings, the shop, the quit question, the leaderboard,
// a run before and after START, pause, the milestone, one more chance, game
// over, the rating prompt and the offer to continue a saved run.
void TextFloor::WalkEveryScreen() {
  Start("fill=0", "Menu");
  Seconds(0.5);  // the menu's sign-in has been answered
  ExpectReadable("menu");
  ASSERT_TRUE(Click("SettingBtn"));
  Seconds(0.5);
  ExpectReadable("menu settings");
  ASSERT_TRUE(Click("ThemeBtn"));
  Seconds(0.4);
  ExpectReadable("shop");
  ASSERT_TRUE(Click("ThemeCloseBtn"));
  Seconds(0.4);
  Escape();
  Seconds(0.4);
  ASSERT_EQ(Popups(), std::vector<std::string>{"Messagebox"});
  ExpectReadable("quit question");
  ASSERT_TRUE(Click("MessageboxNoBtn"));
  Seconds(0.4);
  ASSERT_TRUE(Click("LeaderboardBtn"));
  Seconds(0.5);
  ASSERT_EQ(Report()["leaderboardOpen"], true);
  ExpectReadable("leaderboard");
  ASSERT_TRUE(Click("LeaderboardCloseBtn"));

  ASSERT_TRUE(Click("PlayBtn"));
  Frames(2);
  ExpectReadable("run behind START");
  ASSERT_TRUE(Click("StartBtn"));
  Board(json::array({{{"x", 0}, {"y", 0}, {"value", 1 << 29}}, {{"x", 1}, {"y", 0}, {"value", 131072}}}));
  ExpectReadable("run with high tiles");
  ASSERT_TRUE(Click("PauseBtn"));
  Seconds(0.4);
  ExpectReadable("pause");
  ASSERT_TRUE(Click("ResumeBtn"));
  Seconds(0.4);
  Board(json::array({{{"x", 0}, {"y", 0}, {"value", 1 << 29}}}));
  Shoot(0, 1 << 29);
  Seconds(0.9);
  ASSERT_EQ(Popups(), std::vector<std::string>{"Congratulation"});
  ExpectReadable("congratulation");
  ASSERT_TRUE(Click("ContinueBtn"));
  Seconds(0.4);

  // A column to the board's bottom: deep enough on every screen's shape.
  Board(Column(0, Report()["board"]["rows"].get<int>()));
  for (int i = 0; i < 60 && Now() != State::GAMEOVER; ++i) Frames(1);
  Seconds(1.4);
  ASSERT_EQ(Popups(), std::vector<std::string>{"OMC"});
  ExpectReadable("one more chance");
  if (!Click("CloseBtn")) {
    Seconds(2.6);
    ASSERT_TRUE(Click("CloseBtn"));
  }
  Seconds(1.6 + 0.6);
  ASSERT_EQ(Popups(), std::vector<std::string>{"GameOver"});
  ExpectReadable("game over");
  auto rating = std::make_shared<Scenes::Popups::Rating::Data>();
  Screens()->Popup("Rating", true, rating);
  Seconds(0.4);
  ExpectReadable("rating");
  ASSERT_TRUE(Click("RatingNoBtn"));
  Seconds(0.4);

  ASSERT_TRUE(Click("ReplayBtn"));
  Seconds(0.8);
  ASSERT_TRUE(Click("PauseBtn"));
  Seconds(0.4);
  ASSERT_TRUE(Click("HomeBtn"));
  Frames(2);
  ASSERT_TRUE(Click("PlayBtn"));
  Seconds(0.6);
  ASSERT_EQ(Popups(), std::vector<std::string>{"Continue"});
  ExpectReadable("continue");
}

TEST_F(TextFloor, EveryScreenAndPopupIsReadableAtPhoneSizes) {
  for (const Engine::Vector2Int size : {Engine::Vector2Int{540, 960}, {390, 844}, {1080, 2340}}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    screenSize = size;
    WalkEveryScreen();
    if (HasFatalFailure()) return;
    Profile().ClearSavedGame();
  }
}

TEST(LeastTextSize, FollowsTheScreenAsTheInterfaceDoes) {
  const struct {
    Engine::Vector2Int screen;
    float least;
  } cases[] = {{{540, 960}, 14}, {{1080, 1920}, 28}, {{270, 480}, 7}, {{1080, 2340}, 30.91f}, {{0, 960}, 0}};
  for (const auto& c : cases) EXPECT_NEAR(Engine::TextSystem::LeastSizeFor(c.screen), c.least, 0.01f);
}

}  // namespace
}  // namespace RunTests
