// The congratulation's tile as the player sees it (1080 x 1920): on every
// theme, the milestone's tile in the popup has the board's shape, colours and
// rings for that value, and its rings are there in every frame of the zoom
// from the one its panel is half faded in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/gameplay/number.h"
#include "game/gameplay/number_look.h"
#include "game/screens/popups/congratulation.h"
#include "game/services/g.h"
#include "game/services/profile_service.h"
#include "tests/app/support/run_fixture.h"
#include "tests/game/support/themed_board.h"

namespace RunTests {
namespace {

using Engine::Bitmap;
using Engine::Rgba8;

using Testing::Distance;

// A square tile as drawn: its centre and side in pixels, rows from the top.
struct TileSpot {
  double cx = 0, cy = 0, side = 0;
  int X(double share) const { return static_cast<int>(std::lround(cx + share * side)); }
  int Y(double share) const { return static_cast<int>(std::lround(cy + share * side)); }
};

Rgba8 MostCommon(const Bitmap& b, const TileSpot& t, double half) {
  return Testing::MostCommon(b, {t.X(-half), t.Y(-half), t.X(half), t.Y(half)});
}

// The rings crossed along the tile's middle row, from its left edge to where
// the digits may start: runs of pixels that stand out from the tile's colour.
int RingsCrossed(const Bitmap& b, const TileSpot& t, int trip) {
  const int y = t.Y(0), from = t.X(-0.48), to = t.X(-0.5 * Gameplay::DigitShareFor(trip) - 0.01);
  const Rgba8 tile = Testing::MostCommon(b, {from, y, to, y});
  int strongest = 0;
  for (int x = from; x <= to; ++x) strongest = std::max(strongest, Distance(b.At(x, y), tile));
  const int threshold = std::max(10, strongest / 2);
  int runs = 0;
  bool inRun = false;
  for (int x = from; x <= to; ++x) {
    const bool ring = Distance(b.At(x, y), tile) > threshold;
    runs += ring && !inRun;
    inRun = ring;
  }
  return runs;
}

// The tile's shape: which points of a grid over its square are covered, seen
// against the colour just above its top edge.
std::vector<bool> Coverage(const Bitmap& b, const TileSpot& t) {
  const Rgba8 around = b.At(t.X(0), t.Y(-0.54));
  std::vector<bool> covered;
  constexpr int kSteps = 24;
  for (int j = 0; j < kSteps; ++j)
    for (int i = 0; i < kSteps; ++i) {
      const double u = -0.5 + (i + 0.5) / kSteps, v = -0.5 + (j + 0.5) / kSteps;
      covered.push_back(Distance(b.At(t.X(u), t.Y(v)), around) > 12);
    }
  return covered;
}

// What the tile looks like, read from the picture.
struct TileLook {
  Rgba8 colour{};
  int rings = 0;
  std::vector<bool> coverage;
};
TileLook Read(const Bitmap& b, const TileSpot& t, int trip) {
  return {MostCommon(b, t, 0.3), RingsCrossed(b, t, trip), Coverage(b, t)};
}

class CongratulationTile : public RunFixture {
 protected:
  // The milestone `value` made by a merge in column 0, and its popup opened.
  void MakeMilestone(int value) {
    Board(json::array({{{"x", 0}, {"y", 0}, {"value", value / 2}}}));
    Shoot(0, value / 2);
    for (int i = 0; i < 90 && Popups().empty(); ++i) Frames(1);
    ASSERT_EQ(Popups(), std::vector<std::string>{"Congratulation"});
  }
  // The popup's tile as drawn now, its zoom included.
  TileSpot PopupTile() {
    auto* popup = Find<Scenes::Popups::Congratulation>("Congratulation");
    const Engine::ScreenRect r = popup->NumberImage->gameObject()->GetComponent<Engine::UIRect>()->GetScreenRect();
    return {r.x + r.w / 2, 1920 - (r.y + r.h / 2), r.w};
  }
  float PanelOpacity() {
    auto* popup = Find<Scenes::Popups::Congratulation>("Congratulation");
    return popup->gameObject()->FindChild("Panel")->GetComponent<Engine::CanvasGroup>()->Alpha;
  }
  // The number at the top of column 0 as drawn.
  TileSpot BoardTile() {
    Gameplay::Cell* cell = Controller()->Grid->GetCellAt({0, 0});
    EXPECT_NE(cell, nullptr);
    if (!cell) return {};
    const Engine::Vector3 c = World().MainCamera()->WorldToScreenPoint(cell->transform().Position());
    const Engine::Vector3 edge = World().MainCamera()->WorldToScreenPoint(cell->transform().Position() +
                                                                          Engine::Vector3{0.5f * cell->Size().x, 0, 0});
    return {c.x, 1920 - c.y, 2 * (edge.x - c.x)};
  }
  const Bitmap& Picture() { return *app->ScreenPixels(); }
};

TEST_F(CongratulationTile, ShowsTheBoardsLookOfTheValueThroughItsZoomOnEveryTheme) {
  // One milestone of each trip round the colours.
  const int kMilestones[] = {2048, 1 << 19, 1 << 28};
  StartRun("fill=0");
  std::vector<std::string> themes;
  for (const Data::Theme& theme : G::ThemeConfig().Themes) themes.push_back(theme.Id);
  ASSERT_GE(themes.size(), 5u);
  for (const std::string& theme : themes) {
    SCOPED_TRACE(theme);
    StartRun("fill=0");
    Profile().AddTheme(theme);
    Profile().SetCurrentTheme(theme);
    for (const int value : kMilestones) {
      SCOPED_TRACE(value);
      const int trip = Gameplay::LadderTrip(value);
      MakeMilestone(value);
      int framesSeen = 0;
      for (int frame = 0; frame < 20; ++frame) {
        const TileSpot tile = PopupTile();
        // Once the panel is half faded in: before, nothing on it is readable.
        if (PanelOpacity() >= 0.5f) {
          ++framesSeen;
          EXPECT_EQ(RingsCrossed(Picture(), tile, trip), trip) << "frame " << frame << " of the zoom";
        }
        Frames(1);
      }
      EXPECT_GE(framesSeen, 12) << "the zoom's frames were looked at";
      const TileLook shown = Read(Picture(), PopupTile(), trip);

      ASSERT_TRUE(Click("ContinueBtn"));
      Seconds(0.4);
      ASSERT_TRUE(Popups().empty());
      const TileLook board = Read(Picture(), BoardTile(), trip);
      EXPECT_EQ(board.rings, trip) << "the board's own tile";
      EXPECT_LE(Distance(shown.colour, board.colour), 10) << "the board's tint";
      EXPECT_EQ(shown.rings, board.rings);
      int differ = 0;
      for (std::size_t i = 0; i < shown.coverage.size(); ++i) differ += shown.coverage[i] != board.coverage[i];
      EXPECT_LE(differ, static_cast<int>(shown.coverage.size()) / 25) << "the board's shape";
    }
  }
}

}  // namespace
}  // namespace RunTests
