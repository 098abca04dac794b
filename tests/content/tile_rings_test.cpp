// High tiles as drawn on every shipped theme: past 512 a tile's tint starts
// again at 2's, so each trip round the ladder adds a ring; rings and digits
// are read at WCAG's 4.5:1 against the tile, never touch each other, and the
// digits of every value stay tall enough to read.
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "content/support/wcag_contrast.h"
#include "engine/render/bitmap.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "game/gameplay/number_look.h"
#include "game/support/themed_board.h"

namespace Testing {
namespace {

using Engine::Bitmap;
using Engine::Rgba8;

constexpr double kReadable = 4.5;
// Digits at least this many pixels tall on a 540 x 960 screen: the height of
// an 11-point cap on a phone of that size held at reading distance.
constexpr int kLeastDigitHeight = 14;

ColourCheck::Rgb ToRgb(Rgba8 p) { return {p.r / 255.0, p.g / 255.0, p.b / 255.0}; }

// What one part of a tile adds to the picture: the pixels it changes and its
// colour where it is most itself (the changed pixel farthest from the tile).
struct Part {
  int pixels = 0;
  Rgba8 core{};
  int top = 1 << 30, bottom = -1;
  std::vector<bool> mask;
};

class TileRings : public ThemedBoard {
 protected:
  // One tile of each trip (2, 1024, 2^19, 2^28) and the longest labels.
  const std::vector<Slot> kBoard = {{0, 0, 2},       {1, 0, 1024},  {2, 0, 1 << 19}, {3, 0, 1 << 28},
                                    {4, 0, 1 << 30}, {0, 1, 512},   {1, 1, 2048},    {2, 1, 131072},
                                    {3, 1, 65536},   {4, 1, 16384}, {0, 2, 4096},    {1, 2, 1 << 20}};

  TileRings() { controller->StartBtn->gameObject()->SetActive(false); }

  void UseTheme(const Data::Theme& theme) {
    profile->AddTheme(theme.Id);
    profile->SetCurrentTheme(theme.Id);
    grid->DoReset();
    Frames(1);  // the old theme's numbers go at the end of a frame
    Place(kBoard);
  }
  Gameplay::Number* At(const Slot& s) const { return dynamic_cast<Gameplay::Number*>(grid->GetCellAt({s.x, s.y})); }
  static Part Compare(const Bitmap& with, const Bitmap& without, Box area, Rgba8 tile) {
    Part part;
    part.mask.assign(static_cast<size_t>(with.width * with.height), false);
    int farthest = -1;
    for (int y = area.y0; y <= area.y1; ++y)
      for (int x = area.x0; x <= area.x1; ++x) {
        Rgba8 p = with.At(x, y);
        if (Distance(p, without.At(x, y)) <= 8) continue;
        ++part.pixels;
        part.mask[static_cast<size_t>(y * with.width + x)] = true;
        part.top = std::min(part.top, y);
        part.bottom = std::max(part.bottom, y);
        if (int d = Distance(p, tile); d > farthest) farthest = d, part.core = p;
      }
    return part;
  }
};

TEST_F(TileRings, EachTripShowsMoreRingsReadableAndClearOfTheDigitsOnEveryTheme) {
  for (const Data::Theme& theme : G::ThemeConfig().Themes) {
    SCOPED_TRACE(theme.Id);
    UseTheme(theme);
    Bitmap image = Render();
    std::map<int, int> ringPixelsOfTrip;
    for (const Slot& s : kBoard) {
      SCOPED_TRACE(s.value);
      Gameplay::Number* n = At(s);
      Box whole = TileBox(*n, 1.0f);
      Rgba8 tile = MostCommon(image, TileBox(*n, 0.6f));

      Engine::Color ink = n->TextRenderer->Tint;
      n->TextRenderer->Tint.a = 0;
      Part digits = Compare(image, Render(), whole, tile);
      n->TextRenderer->Tint = ink;
      Engine::Color ringInk = n->Mark->Tint;
      n->Mark->Tint.a = 0;
      Part rings = Compare(image, Render(), whole, tile);
      n->Mark->Tint = ringInk;

      ASSERT_GT(digits.pixels, 0);
      EXPECT_GE(ColourCheck::ContrastRatio(ToRgb(tile), ToRgb(digits.core)), kReadable) << "digits";
      EXPECT_GE(digits.bottom - digits.top + 1, kLeastDigitHeight) << "digits too small to read";
      int trip = Gameplay::LadderTrip(s.value);
      if (trip == 0) {
        EXPECT_EQ(rings.pixels, 0) << "a ring on a tile of the first trip";
        continue;
      }
      EXPECT_GE(ColourCheck::ContrastRatio(ToRgb(tile), ToRgb(rings.core)), kReadable) << "rings";
      for (size_t i = 0; i < digits.mask.size(); ++i)
        if (digits.mask[i] && rings.mask[i]) {
          ADD_FAILURE() << "the digits touch the rings";
          break;
        }
      auto [it, first] = ringPixelsOfTrip.try_emplace(trip, rings.pixels);
      if (!first) {
        EXPECT_NEAR(rings.pixels, it->second, it->second / 10) << "one trip, one look";
      }
    }
    ASSERT_EQ(ringPixelsOfTrip.size(), 3u);
    EXPECT_GT(ringPixelsOfTrip[2], ringPixelsOfTrip[1] * 3 / 2) << "a second trip adds a ring";
    EXPECT_GT(ringPixelsOfTrip[3], ringPixelsOfTrip[2] * 5 / 4) << "a third trip adds a ring";
  }
}

}  // namespace
}  // namespace Testing
