/*
 * Checks which tint and sprite of a theme a number's value picks, using made-up themes whose
 * entries carry their own index.
 */
#include <gtest/gtest.h>

#include "game/gameplay/number_look.h"

namespace Gameplay {
namespace {

Data::Theme ThemeWith(int tints, int sprites) {
  Data::Theme t;
  for (int i = 0; i < tints; ++i) t.Colors.push_back({i / 10.0f, 0, 0, 1});
  for (int i = 0; i < sprites; ++i) t.Sprites.push_back("s" + std::to_string(i));
  t.TextColors = {{0, 0, 0, 1}};
  return t;
}

TEST(NumberLook, ValuesPickTheirEntryByPlaceOnTheLadder) {
  Data::Theme ten = ThemeWith(10, 4);
  // Red is the index over ten, so 0.8 means entry 8; 1024 and 2048 take entry 0, as do 0 and 3.
  const std::pair<int, float> tints[] = {{2, 0.0f}, {512, 0.8f}, {1024, 0.0f}, {2048, 0.0f}, {0, 0.0f}, {3, 0.0f}};
  for (auto [value, red] : tints) EXPECT_FLOAT_EQ(ColorFor(ten, value).r, red) << value;
  // A shorter list repeats from its start.
  const std::pair<int, const char*> sprites[] = {{16, "s3"}, {32, "s0"}, {64, "s1"}};
  for (auto [value, sprite] : sprites) EXPECT_EQ(SpriteFor(ten, value), sprite) << value;
}

}  // namespace
}  // namespace Gameplay
