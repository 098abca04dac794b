// The board as drawn in software, in every shipped theme: each tile shows its
// value's tint with its digits on it, equal values look alike, and the digits
// of the longest value stay on their tile.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "engine/render/bitmap.h"
#include "engine/render/sprite_renderer.h"
#include "game/gameplay/cell_number.h"
#include "support/themed_board.h"

namespace Testing {
namespace {

using Engine::Bitmap;
using Engine::Rgba8;

// 2 to the 30th, 1073741824: ten digits, the widest text a tile has to hold here.
constexpr int kTop = 1 << 30;

// Rounds to the nearest step, so 0.5 gives 128. Without the clamp 1.2 would give 306 and wrap to
// 50 in a byte. Alpha is left out and set to opaque.
Rgba8 ToRgba(Engine::Color c) {
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), 255};
}

class BoardLook : public ThemedBoard {
 protected:
  // The first row holds 2 to 32, the second 64 to 512 and another 2, the
  // third the top of the ladder alone.
  const std::vector<Slot> kBoard = {{0, 0, 2},   {1, 0, 4},   {2, 0, 8},   {3, 0, 16}, {4, 0, 32},  {0, 1, 64},
                                    {1, 1, 128}, {2, 1, 256}, {3, 1, 512}, {4, 1, 2},  {0, 2, kTop}};

  // The theme is added to the profile before it is made current, and the board is laid again
  // afterwards, so no tile is carried over from the theme before.
  void UseTheme(const Data::Theme& theme) {
    profile->AddTheme(theme.Id);
    profile->SetCurrentTheme(theme.Id);
    grid->DoReset();
    Place(kBoard);
  }
  // Null when the cell is empty or holds something other than a Number, so ask only for places
  // that kBoard fills.
  Gameplay::Number* NumberAt(int x, int y) const { return dynamic_cast<Gameplay::Number*>(grid->GetCellAt({x, y})); }
  // Pixels of the box that are nearer the digits' colour than the tile's.
  static int DigitPixels(const Bitmap& image, Box box, Rgba8 tile, Rgba8 digits) {
    // Both edges of the box are included. A pixel equally far from the two colours, as on a soft
    // edge, is not counted.
    int n = 0;
    for (int y = box.y0; y <= box.y1; ++y)
      for (int x = box.x0; x <= box.x1; ++x)
        if (Distance(image.At(x, y), digits) < Distance(image.At(x, y), tile)) ++n;
    return n;
  }
};

TEST_F(BoardLook, EveryTileShowsItsThemesTintWithItsDigitsOnIt) {
  for (const Data::Theme& theme : G::ThemeConfig().Themes) {
    SCOPED_TRACE(theme.Id);
    UseTheme(theme);
    Bitmap image = Render();
    std::map<int, std::pair<Rgba8, int>> lookOfValue;  // value -> (tile colour, digit pixels)
    for (const Slot& s : kBoard) {
      Gameplay::Number* n = NumberAt(s.x, s.y);
      // The inner part of the tile, away from its edges and neighbours. The commonest colour there
      // is the tile's ground as long as the digits cover less than it does.
      Box middle = TileBox(*n, 0.6f);
      Rgba8 tint = ToRgba(Gameplay::Number::GetColorByNumber(s.value));
      Rgba8 seen = MostCommon(image, middle);
      EXPECT_LE(Distance(seen, tint), 2) << s;
      int digits = DigitPixels(image, middle, tint, ToRgba(Gameplay::Number::GetTextColorByNumber(s.value)));
      // Asks for more pixels than the box is wide, less one, so a few stray ones do not pass for
      // digits.
      EXPECT_GT(digits, middle.x1 - middle.x0) << "no digits drawn on " << s;
      // try_emplace keeps the first tile seen of a value. On kBoard only 2 appears twice, so that
      // pair is the one compared, with a tenth of leeway on the digit count.
      auto [it, first] = lookOfValue.try_emplace(s.value, seen, digits);
      if (!first) {
        EXPECT_EQ(seen, it->second.first) << "two tiles of " << s.value << " differ";
        EXPECT_NEAR(digits, it->second.second, it->second.second / 10) << "two tiles of " << s.value << " differ";
      }
    }
    // 2 to 512 are nine powers of two, so nine entries mean that no two share a colour. The top
    // value is left out and may repeat a tint.
    std::set<std::tuple<int, int, int>> tints;
    for (const auto& [value, look] : lookOfValue)
      if (value <= 512) tints.insert({look.first.r, look.first.g, look.first.b});
    EXPECT_EQ(tints.size(), 9u) << "2 to 512 each have their own tint";
  }
}

TEST_F(BoardLook, TheLongestValueKeepsItsDigitsOnItsTile) {
  for (const Data::Theme& theme : G::ThemeConfig().Themes) {
    SCOPED_TRACE(theme.Id);
    UseTheme(theme);
    Gameplay::Number* top = NumberAt(0, 2);
    Bitmap with = Render();
    // Emptying the text and drawing again leaves the digits as the only difference between the two
    // images.
    top->TextRenderer->Text.clear();
    Bitmap without = Render();
    Box tile = TileBox(*top, 1);
    int changed = 0, outside = 0;
    for (int y = 0; y < with.height; ++y)
      for (int x = 0; x < with.width; ++x)
        if (Distance(with.At(x, y), without.At(x, y)) > 8) {
          ++changed;
          if (!tile.Contains(x, y)) ++outside;
        }
    // Without this the next check would also pass when no digits were drawn at all.
    EXPECT_GT(changed, 50) << "its digits are drawn";
    EXPECT_EQ(outside, 0) << "digits drawn past the tile";
  }
}

TEST_F(BoardLook, TheStripShowsTheNumberToShootInItsTintAndBlanksLikeNoNumber) {
  for (const Data::Theme& theme : G::ThemeConfig().Themes) {
    SCOPED_TRACE(theme.Id);
    UseTheme(theme);
    // Cell 3 shows 16 and the others must be blank.
    controller->ShootPanel->UpdateIndex(3, 16);
    Bitmap image = Render();
    const auto& cells = controller->ShootPanel->Cells();
    for (size_t k = 0; k < cells.size(); ++k) {
      Rgba8 seen = MostCommon(image, TileBox(*cells[k]->Cell, 0.6f));
      if (k == 3) {
        EXPECT_LE(Distance(seen, ToRgba(Gameplay::Number::GetColorByNumber(16))), 2);
        continue;
      }
      // Between this cell and the next: the strip's own ground.
      Engine::Vector3 c = cells[k]->transform().Position();
      // Half a step to the right of this cell, with the step taken from the first two cells. The
      // last cell needs no neighbour this way, but the strip must have at least two cells, evenly
      // spaced.
      Engine::Vector2Int between =
          PixelOf({c.x + 0.5f * (cells[1]->transform().Position().x - cells[0]->transform().Position().x), c.y, 0});
      Rgba8 ground = image.At(between.x, between.y);
      for (int value = 2; value <= 512; value *= 2)
        EXPECT_LT(Distance(seen, ground), Distance(seen, ToRgba(Gameplay::Number::GetColorByNumber(value))))
            << "blank cell " << k << " looks more like a " << value << " than like the empty strip";
    }
  }
}

}  // namespace
}  // namespace Testing
