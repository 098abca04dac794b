#include <gtest/gtest.h>

#include <zlib.h>
#include <cstdint>

#include "engine/render/png.h"

namespace Engine {
namespace {

std::uint32_t ReadBigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
         bytes[at + 3];
}

// Walks the chunks of a PNG file the way a strict reader does: every length
// inside the file, every checksum right, IHDR first and IEND last.
void ExpectWellFormed(const std::vector<std::uint8_t>& png) {
  ASSERT_GE(png.size(), 8u);
  std::vector<std::string> types;
  for (std::size_t at = 8; at < png.size();) {
    ASSERT_LE(at + 12, png.size());
    std::uint32_t length = ReadBigEndian(png, at);
    ASSERT_LE(at + 12 + length, png.size());
    types.emplace_back(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                       png.begin() + static_cast<std::ptrdiff_t>(at + 8));
    uLong crc = crc32(0, png.data() + at + 4, length + 4);
    EXPECT_EQ(ReadBigEndian(png, at + 8 + length), static_cast<std::uint32_t>(crc)) << types.back();
    at += 12 + length;
  }
  ASSERT_FALSE(types.empty());
  EXPECT_EQ(types.front(), "IHDR");
  EXPECT_EQ(types.back(), "IEND");
}

Bitmap Noise(int width, int height) {
  Bitmap b(width, height);
  std::uint32_t s = 12345;
  for (Rgba8& p : b.pixels) {
    s = s * 1664525u + 1013904223u;
    p = {static_cast<std::uint8_t>(s >> 24), static_cast<std::uint8_t>(s >> 16), static_cast<std::uint8_t>(s >> 8),
         static_cast<std::uint8_t>(s)};
  }
  return b;
}

// Every pixel comes back, see-through ones included, for pictures of one
// pixel, odd widths, flat colour and noise too large for one output block.
TEST(Png, EncodesWhatDecodesToTheSamePixels) {
  Bitmap flat(37, 5, {10, 200, 30, 128});
  Bitmap stripes(3, 7);
  for (int y = 0; y < stripes.height; ++y)
    for (int x = 0; x < stripes.width; ++x)
      stripes.At(x, y) = {static_cast<std::uint8_t>(y * 40), 0, 255, static_cast<std::uint8_t>(x * 100)};
  for (const Bitmap& picture : {Bitmap(1, 1, {1, 2, 3, 4}), flat, stripes, Noise(301, 257)}) {
    std::vector<std::uint8_t> png = EncodePng(picture);
    ExpectWellFormed(png);
    std::optional<Bitmap> back = DecodePng(png);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, picture.width);
    EXPECT_EQ(back->height, picture.height);
    EXPECT_TRUE(back->pixels == picture.pixels) << picture.width << " x " << picture.height;
  }
  EXPECT_TRUE(EncodePng(Bitmap()).empty());
}

}  // namespace
}  // namespace Engine
