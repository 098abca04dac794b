// The toast as drawn at phone sizes: inside the screen, over no button the
// player may press (the pause button during a run, the menu's gear) and,
// over a popup, at the top for the buttons under it are out of reach, with
// its text inside its own pill; a long line is broken in two.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/render/bitmap.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_dispatcher.h"
#include "engine/ui/ui_rect.h"
#include "game/framework/toast_layout.h"
#include "tests/app/support/run_fixture.h"

namespace RunTests {
namespace {

constexpr const char* kNotice = "Another copy of the game is open: nothing is saved.";

bool Overlap(const Engine::ScreenRect& a, const Engine::ScreenRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class ToastPlacement : public RunFixture {
 protected:
  // A tap at the point reaches the button (it is not under a popup).
  bool Reaches(Engine::Vector2 point, const Engine::GameObject& button) {
    for (const Engine::Graphic* hit : World().Ui().RaycastAll(point)) {
      if (!hit->RaycastTarget) continue;
      for (const Engine::GameObject* o = hit->gameObject(); o; o = o->Parent())
        if (o == &button) return true;
      return false;
    }
    return false;
  }
  Engine::GameObject* ToastObject() { return Screens()->gameObject()->FindChild("Toast"); }
  Engine::ScreenRect Pill() { return ToastObject()->GetComponent<Engine::UIRect>()->GetScreenRect(); }
};

TEST_F(ToastPlacement, ShowsInsideTheScreenOverNoButtonWithItsTextInside) {
  const struct {
    Engine::Vector2Int size;
    const char* screenName;
    bool gameOver = false;  // the run ended: the toast of a share, over the game-over popup
  } cases[] = {{{540, 960}, "Menu"},           {{390, 844}, "Menu"},          {{1080, 2340}, "Menu"},
               {{540, 960}, "Gameplay"},       {{390, 844}, "Gameplay"},      {{1080, 2340}, "Gameplay"},
               {{540, 960}, "Gameplay", true}, {{390, 844}, "Gameplay", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size.x) + "x" + std::to_string(c.size.y) + " " + c.screenName);
    screenSize = c.size;
    Start("fill=0", c.screenName);
    ASSERT_EQ(World().ActiveSceneName(), c.screenName);
    if (c.gameOver) {
      ASSERT_TRUE(Click("StartBtn"));
      Board(Column(0, Report()["board"]["rows"].get<int>()));
      for (int i = 0; i < 60 && Now() != State::GAMEOVER; ++i) Frames(1);
      Seconds(1.3);
      if (!Click("CloseBtn")) {
        Seconds(2.6);
        ASSERT_TRUE(Click("CloseBtn"));
      }
      Seconds(1.6 + 0.6);
      ASSERT_EQ(Popups(), std::vector<std::string>{"GameOver"});
    }
    Screens()->Toast(kNotice);
    Seconds(0.3);
    const Engine::ScreenRect pill = Pill();
    EXPECT_GE(pill.x, 0);
    EXPECT_LE(pill.x + pill.w, c.size.x);
    EXPECT_LE(pill.y + pill.h, c.size.y);
    int buttons = 0;
    for (const Engine::Button* button : World().FindObjectsOfType<Engine::Button>()) {
      const auto* rect = button->gameObject()->GetComponent<Engine::UIRect>();
      if (!rect || !button->gameObject()->ActiveInHierarchy() ||
          !Reaches(rect->GetScreenRect().Center(), *button->gameObject()))
        continue;
      ++buttons;
      EXPECT_FALSE(Overlap(pill, rect->GetScreenRect())) << "covers " << button->gameObject()->Name();
    }
    EXPECT_GE(buttons, 2);
    if (c.gameOver) {
      const Engine::GameObject* title =
          Screens()->FindPopup("GameOver")->gameObject()->FindChild("Panel")->FindChild("Title");
      EXPECT_FALSE(Overlap(pill, title->GetComponent<Engine::UIRect>()->GetScreenRect()))
          << "moved down for a button under the popup, onto its title";
    }

    // The text's ink: what changes when only the text goes, in a band of rows
    // around the pill, all of it inside the pill.
    const Engine::Bitmap shown = *app->ScreenPixels();
    ToastObject()->FindChild("Text")->GetComponent<Engine::Label>()->Tint.a = 0;
    Frames(1);
    const Engine::Bitmap bare = *app->ScreenPixels();
    ToastObject()->FindChild("Text")->GetComponent<Engine::Label>()->Tint.a = 1;
    const int top = c.size.y - static_cast<int>(pill.y + pill.h), bottom = c.size.y - static_cast<int>(pill.y);
    int ink = 0, outside = 0;
    for (int y = std::max(0, top - 30); y < std::min(c.size.y, bottom + 30); ++y)
      for (int x = 0; x < c.size.x; ++x) {
        const Engine::Rgba8 a = shown.At(x, y), b = bare.At(x, y);
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 60) continue;
        ++ink;
        outside += x < pill.x || x > pill.x + pill.w || y < top || y > bottom;
      }
    EXPECT_GT(ink, 200) << "the text is drawn";
    EXPECT_EQ(outside, 0) << "the text runs out of its pill";
    Seconds(3);
  }
}

TEST(ToastLines, ALongLineBreaksAtTheSpaceNearestItsMiddle) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"Saved.", "Saved."},
      {kNotice, "Another copy of the game\nis open: nothing is saved."},
      {"Two lines\nalready, however long each of them may be", "Two lines\nalready, however long each of them may be"},
      {"Averyveryverylongwordthathasnospaceanywhereinit", "Averyveryverylongwordthathasnospaceanywhereinit"},
  };
  for (const auto& c : cases) EXPECT_EQ(Vesk::ToastLines(c.text), c.shown);
}

}  // namespace
}  // namespace RunTests
