// Colours as the configuration writes them.
#include <gtest/gtest.h>

#include "game/data/color.h"

namespace {

using Data::Color;
using Data::ParseHexColor;

// Digits may be of either case, and each pair is divided by 255: 0x33 is 51, which gives 0.2. A
// default Color is opaque white.
TEST(HexColor, ReadsEachChannelFromItsOwnDigits) {
  EXPECT_EQ(ParseHexColor("#FF0000"), (Color{1, 0, 0, 1}));
  EXPECT_EQ(ParseHexColor("#00ff00"), (Color{0, 1, 0, 1}));
  EXPECT_EQ(ParseHexColor("#0000Ff"), (Color{0, 0, 1, 1}));
  EXPECT_EQ(ParseHexColor("#00000080"), (Color{0, 0, 0, 128 / 255.0f}));
  EXPECT_EQ(ParseHexColor("#336699CC"), (Color{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 0xCC / 255.0f}));
  EXPECT_EQ(ParseHexColor("#FFFFFF"), Color{}) << "without alpha a colour is opaque";
}

TEST(HexColor, RejectsAnythingElse) {
  // Several of these have six characters after the hash, but with a space, a sign or 0x, which a
  // lenient number parser would accept. Each character has to be checked as a digit.
  for (const char* text : {"", "#", "FF0000", "#FF000", "#FF00000", "#FF0000FF0", "#GG0000", "# F0000", "#-10000",
                           "#+10000", "#0x1000", "FF0000FF", "#FF0000 "}) {
    EXPECT_FALSE(ParseHexColor(text).has_value()) << "'" << text << "'";
  }
}

}  // namespace
