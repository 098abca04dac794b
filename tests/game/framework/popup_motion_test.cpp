// What the player sees of the popups' transitions, frame by frame in the
// headless picture (1080 x 1920): the pause panel grows from nothing past
// its size and settles, the game-over panel slides out after REPLAY with its
// picture and is gone, the menu's PLAY button pulses, and every popup's
// content is in place from the first frame it is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "engine/render/graphics.h"
#include "engine/tween/ease.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/gameplay/score.h"
#include "game/gameplay/screenshot.h"
#include "game/screens/menu.h"
#include "game/screens/popups/game_over.h"
#include "game/screens/popups/omc.h"
#include "game/screens/popups/pause.h"
#include "game/screens/popups/theme.h"
#include "game/services/c.h"
#include "game/ui/theme_item.h"
#include "game/ui/theme_list.h"
#include "tests/app/support/run_fixture.h"

namespace RunTests {
namespace {

using Pixel = std::function<bool(Engine::Rgba8)>;

bool Red(Engine::Rgba8 p) { return p.r > p.g + 25 && p.r > p.b + 25; }
// The painted panel itself, told from the reddish tiles of a board left under it.
bool PureRed(Engine::Rgba8 p) { return p.r > 200 && p.g < 40 && p.b < 40; }
bool Green(Engine::Rgba8 p) { return p.g > p.r + 40 && p.g > p.b + 20; }
int Brightness(Engine::Rgba8 p) { return (p.r + p.g + p.b) / 3; }

// The first and last pixel of a row or a column that is so; none: -1.
struct Span {
  int first = -1, last = -1;
  int Length() const { return first < 0 ? 0 : last - first + 1; }
};
// Along row y (vertical: column x) of a picture.
Span Along(const Engine::Bitmap& b, int at, bool vertical, const Pixel& is) {
  Span s;
  for (int i = 0; i < (vertical ? b.height : b.width); ++i)
    if (is(vertical ? b.At(at, i) : b.At(i, at))) {
      if (s.first < 0) s.first = i;
      s.last = i;
    }
  return s;
}
Span RowSpan(const Engine::Bitmap& b, int y, const Pixel& is) { return Along(b, y, false, is); }
Span ColumnSpan(const Engine::Bitmap& b, int x, const Pixel& is) { return Along(b, x, true, is); }

// An element's rectangle as drawn now, in pixels from the top left.
struct Box {
  int x0, y0, x1, y1;
};
Box DrawnBox(const Engine::GameObject& o, int screenHeight) {
  Engine::ScreenRect r = o.GetComponent<Engine::UIRect>()->GetScreenRect();
  return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(screenHeight - r.y - r.h)),
          static_cast<int>(std::lround(r.x + r.w)), static_cast<int>(std::lround(screenHeight - r.y))};
}

class PopupMotion : public RunFixture {
 public:
  const Engine::Bitmap& Picture() {
    const Engine::Bitmap* frame = app->ScreenPixels();
    EXPECT_NE(frame, nullptr);
    static const Engine::Bitmap none;
    return frame ? *frame : none;
  }
  Engine::GameObject* PanelOf(const std::string& popup) {
    return Screens()->FindPopup(popup)->gameObject()->FindChild("Panel");
  }
  // The panel in pure red, so its edges are found in every frame of its fade.
  void PaintRed(Engine::GameObject* panel) { panel->GetComponent<Engine::Image>()->Tint = {1, 0, 0, 1}; }
};

TEST_F(PopupMotion, ThePausePanelGrowsFromNothingPastItsSizeAndSettles) {
  StartRun("fill=0");
  // Once open and closed, so that the popup is made and can be painted.
  ASSERT_TRUE(Click("PauseBtn"));
  Seconds(0.3);
  ASSERT_TRUE(Click("ResumeBtn"));
  Seconds(0.3);
  ASSERT_TRUE(Popups().empty());
  Engine::GameObject* panel = PanelOf("Pause");
  PaintRed(panel);

  ASSERT_TRUE(Click("PauseBtn"));
  std::vector<int> widths;
  for (int frame = 0; frame < 20; ++frame) {
    Span across = RowSpan(Picture(), 960, Red);
    widths.push_back(across.Length());
    if (across.Length() > 0) {
      EXPECT_NEAR((across.first + across.last) / 2.0, 540, 2) << "frame " << frame;
    }
    Frames(1);
  }
  const float rest = panel->GetComponent<Engine::UIRect>()->GetScreenRect().w;
  EXPECT_NEAR(widths.back(), rest, 2) << "it settles at its size";
  EXPECT_GT(*std::max_element(widths.begin(), widths.end()), rest * 1.05) << "past its size first";
  // Frame by frame on the back-out curve of its 0.2 s scale: the frame the
  // popup opens in shows at most its first step, each frame after one more.
  auto onCurve = [&](int step) {
    return rest * Engine::EaseValue(Engine::Ease::OutBack, std::min(1.0f, step / 12.0f));
  };
  EXPECT_LE(widths[0], onCurve(1) + 3);
  for (int frame = 1; frame < 20; ++frame)
    EXPECT_NEAR(widths[static_cast<std::size_t>(frame)], onCurve(frame + 1), 3) << "frame " << frame;
}

TEST_F(PopupMotion, AfterReplayTheGameOverPanelSlidesOutWithItsPictureAndIsGone) {
  StartRun("fill=0");
  GameOverNow();
  auto* popup = Find<Scenes::Popups::GameOver>("GameOver");
  Engine::GameObject* panel = PanelOf("GameOver");
  PaintRed(panel);
  Frames(1);
  const Engine::Bitmap captured = *Controller()->CurrentScreenshot()->Pixels();
  const Box atRest = DrawnBox(*panel, 1920);
  const int column = atRest.x0 + 40;  // inside its left edge, clear of its corner and of what it holds
  const int restTop = ColumnSpan(Picture(), column, PureRed).first;
  ASSERT_NEAR(restTop, atRest.y0, 40);

  ASSERT_TRUE(Click("ReplayBtn"));
  std::vector<int> tops;
  for (int frame = 0; frame < 40 && popup->gameObject()->ActiveInHierarchy(); ++frame) {
    const Engine::Bitmap& shown = Picture();
    const int top = ColumnSpan(shown, column, PureRed).first;
    tops.push_back(top);
    EXPECT_GE(top, 0) << "frame " << frame << ": the panel is drawn while the popup is open";
    // The picture of the run's end moves with the panel, whole, to the last frame.
    const Box shot = DrawnBox(*popup->ScreenshotImage->gameObject(), 1920);
    int samples = 0, matching = 0;
    for (int i = 1; i < 10; ++i)
      for (int j = 1; j < 10; ++j) {
        const int sx = shot.x0 + (shot.x1 - shot.x0) * i / 10, sy = shot.y0 + (shot.y1 - shot.y0) * j / 10;
        if (sy >= 1920) continue;
        const Engine::Rgba8 want = captured.At(1080 * i / 10, 1920 * j / 10), got = shown.At(sx, sy);
        ++samples;
        matching += std::abs(want.r - got.r) + std::abs(want.g - got.g) + std::abs(want.b - got.b) < 60;
      }
    if (samples > 0) {
      EXPECT_GE(matching, samples * 8 / 10) << "frame " << frame << ": the picture is shown";
    }
    Frames(1);
  }
  ASSERT_FALSE(popup->gameObject()->ActiveInHierarchy()) << "the popup closes in half a second";
  ASSERT_GE(tops.size(), 25u);
  int moves = 0;
  for (std::size_t i = 1; i < tops.size(); ++i) moves += tops[i] != tops[i - 1];
  EXPECT_GE(moves, static_cast<int>(tops.size()) - 3) << "it moves every frame";
  EXPECT_LT(*std::min_element(tops.begin(), tops.end()), restTop) << "it first rises a little";
  EXPECT_GT(tops.back(), restTop + 800) << "then falls most of its way";
  for (std::size_t i = tops.size() / 2 + 1; i < tops.size(); ++i) EXPECT_GT(tops[i], tops[i - 1]) << "falling";
  Frames(1);
  EXPECT_EQ(ColumnSpan(Picture(), column, PureRed).Length(), 0) << "closed, it is gone";
}

TEST_F(PopupMotion, TheMenusPlayButtonPulses) {
  Start("fill=0", "Menu");
  auto* menu = World().FindObjectOfType<Scenes::Menu>();
  ASSERT_NE(menu, nullptr);
  const Box button = DrawnBox(*menu->PlayBtn->gameObject(), 1920);
  const int row = (button.y0 + button.y1) / 2;
  std::vector<int> widths;
  for (int frame = 0; frame < 40; ++frame) {
    widths.push_back(RowSpan(Picture(), row, Green).Length());
    Frames(1);
  }
  const auto [low, high] = std::minmax_element(widths.begin(), widths.end());
  EXPECT_GT(*low, 500);
  EXPECT_GT(*high, *low * 1.03) << "it grows and shrinks";
  std::sort(widths.begin(), widths.end());
  EXPECT_GE(std::unique(widths.begin(), widths.end()) - widths.begin(), 10) << "smoothly, frame by frame";
}

// The ink of a label (pixels much brighter than the panel under it) across
// its drawn rectangle, as a share of that rectangle's width.
double InkWidth(const Engine::Bitmap& b, const Box& box) {
  int first = -1, last = -1;
  for (int x = std::max(0, box.x0); x < std::min(b.width, box.x1); ++x)
    for (int y = std::max(0, box.y0); y < std::min(b.height, box.y1); ++y)
      if (Brightness(b.At(x, y)) > 90) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return first < 0 ? 0 : static_cast<double>(last - first + 1) / std::max(1, box.x1 - box.x0);
}

TEST_F(PopupMotion, ThePauseScoreIsTheRunsFromTheFirstFrame) {
  StartRun("fill=0");
  Controller()->Score->AddScore(7777);
  ASSERT_TRUE(Click("PauseBtn"));
  auto* pause = Find<Scenes::Popups::Pause>("Pause");
  Engine::CanvasGroup* fade = PanelOf("Pause")->GetComponent<Engine::CanvasGroup>();
  EXPECT_EQ(pause->ScoreText->Text, "7777") << "from the first frame";
  std::vector<double> ink;
  for (int frame = 0; frame < 20; ++frame) {
    // Read once the panel is opaque enough for its text to stand out.
    if (fade->Alpha > 0.5f) ink.push_back(InkWidth(Picture(), DrawnBox(*pause->ScoreText->gameObject(), 1920)));
    Frames(1);
  }
  ASSERT_GE(ink.size(), 5u);
  // "7777" fills far more of its line than a "0" would.
  for (double share : ink) EXPECT_NEAR(share, ink.back(), 0.08);
  EXPECT_GT(ink.back(), 0.15);
}

TEST_F(PopupMotion, TheShopsEntriesAreInPlaceFromTheFirstFrame) {
  Start("fill=0", "Menu");
  ASSERT_TRUE(Click("ThemeBtn"));
  auto* shop = Find<Scenes::Popups::Theme>(C::Scenes::Theme);
  ASSERT_NE(shop, nullptr);
  const std::vector<UI::ThemeItem*> items = shop->ThemeList->Items();
  ASSERT_FALSE(items.empty()) << "entries from the first frame";
  Engine::CanvasGroup* fade = PanelOf(C::Scenes::Theme)->GetComponent<Engine::CanvasGroup>();
  int looked = 0;
  for (int frame = 0; frame < 16; ++frame) {
    if (fade->Alpha > 0.4f) {
      // The first entry's light name plate, left of its name, stands out on the dark card.
      const Box entry = DrawnBox(*items.front()->gameObject(), 1920);
      const Engine::Bitmap& shown = Picture();
      const Engine::Rgba8 card = shown.At((entry.x0 + entry.x1) / 2, std::max(0, entry.y0 - 8));
      const Engine::Rgba8 plate = shown.At(entry.x0 + (entry.x1 - entry.x0) / 3, (entry.y0 + entry.y1) / 2);
      EXPECT_GT(Brightness(plate) - Brightness(card), 40) << "frame " << frame;
      ++looked;
    }
    Frames(1);
  }
  EXPECT_GE(looked, 8);
}

TEST_F(PopupMotion, TheNextRunsOfferCountsDownFromFullFromItsFirstFrame) {
  StartRun("fill=0");
  Die();
  Seconds(1.3 + 2);  // the first offer, drained for two seconds, then declined
  auto* offer = Find<Scenes::Popups::OMC>("OMC");
  ASSERT_LT(offer->CounteProgress->FillAmount(), 0.7f);
  ASSERT_TRUE(Click("CloseBtn"));
  Seconds(0.3 + 1.05 + 0.55);
  ASSERT_EQ(Popups(), std::vector<std::string>{"GameOver"});
  ASSERT_TRUE(Click("ReplayBtn"));
  Seconds(0.6);
  Die();
  Seconds(1);  // the offer opens a second after the end
  for (int frame = 0; frame < 90 && !offer->gameObject()->ActiveInHierarchy(); ++frame) Frames(1);
  ASSERT_TRUE(offer->gameObject()->ActiveInHierarchy());
  Engine::CanvasGroup* fade = PanelOf("OMC")->GetComponent<Engine::CanvasGroup>();
  // Bright (the countdown bar is gold) across the bar's drawn width while it opens.
  for (int frame = 0; frame < 14; ++frame) {
    EXPECT_GT(offer->CounteProgress->FillAmount(), 0.95f) << "frame " << frame;
    if (fade->Alpha > 0.6f) {
      const Box bar = DrawnBox(*offer->CounteProgress->gameObject(), 1920);
      const Engine::Rgba8 end = Picture().At(bar.x1 - (bar.x1 - bar.x0) / 20, (bar.y0 + bar.y1) / 2);
      EXPECT_GT(end.r, end.b + 60) << "frame " << frame << ": the bar's far end is filled";
    }
    Frames(1);
  }
}

}  // namespace
}  // namespace RunTests
