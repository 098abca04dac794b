#pragma once
// One visual theme of the shop: how numbers, their digits and the board look.
#include <string>
#include <vector>

#include "game/data/color.h"

namespace Data {

// A sprite is named here and drawn by the renderer, which looks the name up.
using SpriteName = std::string;

struct Theme {
  std::string Id;    // the profile stores owned and current themes by this
  std::string Name;  // shown in the shop
  int Price = 0;     // in rubies
  // Three parallel lists, one entry per number step (2, 4, 8, ...); a value picks its
  // entry by its power of two, and a shorter list repeats from the start.
  std::vector<Color> Colors;        // block tints
  std::vector<SpriteName> Sprites;  // block images
  std::vector<Color> TextColors;    // digit colours
  Color BackgroundColor;            // the board's background and the shop tile
  SpriteName BackgroundSprite;
  SpriteName Thumbnail;  // preview in the shop

  bool operator==(const Theme&) const = default;
};

}  // namespace Data
