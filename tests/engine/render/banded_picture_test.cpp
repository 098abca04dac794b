/*
 * Draws random frames twice, once whole with SoftwareRenderer and once in bands of rows with
 * BandedPicture, and requires equal pixels. MixedTextures fills the store, RandomFrame makes draw
 * lists that name its ids, and one random generator runs through all the frames, so each frame
 * depends on those before it. A second test changes the store halfway through a picture and
 * expects the result to show the textures as they were when the picture was made.
 */
#include "engine/render/banded_picture.h"

#include <gtest/gtest.h>

#include <random>

namespace Engine {
namespace {

// Textures of every kind a frame names: bilinear and nearest, see-through
// edges, a coverage atlas, and one so small that any quad magnifies it.
TextureStore MixedTextures() {
  TextureStore textures;
  Bitmap tile(24, 20, {200, 60, 20, 255});
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 24; ++x)
      if ((x < 3 || x > 20) && (y < 3 || y > 16)) tile.At(x, y) = {0, 0, 0, 0};  // corners
  Bitmap gradient(17, 9);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 17; ++x)
      gradient.At(x, y) = {static_cast<std::uint8_t>(x * 15), static_cast<std::uint8_t>(y * 28), 90,
                           static_cast<std::uint8_t>(40 + x * 12)};
  textures.Put(1, tile, Sampling::Bilinear);
  textures.Put(2, gradient, Sampling::Bilinear);
  textures.Put(3, gradient, Sampling::Nearest);
  textures.Put(4, Bitmap(2, 2, {30, 140, 220, 255}), Sampling::Bilinear);
  auto atlas = std::make_shared<Coverage>(16, 16);
  // The cast wraps at 256, so neighbours differ sharply: 0, 37, 74 and on to 222, then 259 becomes
  // 3.
  for (std::size_t i = 0; i < atlas->values.size(); ++i) atlas->values[i] = static_cast<std::uint8_t>(i * 37);
  textures.PutCoverage(5, atlas, Sampling::Bilinear);
  return textures;
}

// A frame at this size: masks (square and rounded), textured, plain, tinted,
// see-through and pie-slice commands, some far larger than the screen.
DrawList RandomFrame(std::mt19937& random, Vector2Int size, const TextureStore& textures) {
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  auto byte = [&](int lo = 0, int hi = 255) {
    return static_cast<std::uint8_t>(std::uniform_int_distribution<int>(lo, hi)(random));
  };
  const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
  DrawList list;
  list.Reset(size, {byte(), byte(), byte(), random() % 4 == 0 ? byte() : std::uint8_t{255}});
  const int clips = std::uniform_int_distribution<int>(0, 3)(random);
  for (int k = 0; k < clips; ++k)
    list.clips.push_back({{uniform(-0.2f * w, w), uniform(-0.2f * h, h), uniform(0, w), uniform(0, h)},
                          k == 0 ? 0 : uniform(0, 0.3f * std::min(w, h))});
  const int n = std::uniform_int_distribution<int>(1, 40)(random);
  for (int i = 0; i < n; ++i) {
    Rect dst{uniform(-0.3f * w, w), uniform(-0.3f * h, h), uniform(0, 1.2f * w), uniform(0, 1.2f * h)};
    if (i % 11 == 5) dst = {-9000, uniform(-0.3f * h, h), 20000, uniform(0, 1.2f * h)};  // too wide to keep
    // The left edge lies in -3w to 0 and the right edge in w to 4w, and likewise for the height,
    // so this quad covers the whole screen with a sixteenth of its area.
    if (i % 13 == 7) dst = {uniform(-3 * w, 0), uniform(-3 * h, 0), 4 * w, 4 * h};       // mostly off screen
    const Rgba8 color{byte(), byte(), byte(), i % 3 == 0 ? byte() : std::uint8_t{255}};
    // The store holds ids 1 to 5, so id 0 finds no texture and leaves `src` at its default.
    const auto texture = static_cast<TextureId>(std::uniform_int_distribution<int>(0, 5)(random));
    Rect src;
    if (const StoredTexture* t = textures.Find(texture)) {
      const float tw = static_cast<float>(t->pixels ? t->pixels->width : t->coverage->width);
      const float th = static_cast<float>(t->pixels ? t->pixels->height : t->coverage->height);
      // Starting in the first half keeps the ranges below valid: in the 2 x 2 texture x is at most
      // 1, which leaves a width of 0.5 to at least 1. The source rectangle never runs past the
      // texture.
      const float x = uniform(0, tw * 0.5f), y = uniform(0, th * 0.5f);
      src = i % 2 ? Rect{0, 0, tw, th} : Rect{x, y, uniform(0.5f, tw - x), uniform(0.5f, th - y)};
    }
    DrawCommand c{dst, src, color, texture};
    if (i % 7 == 3) c.fillAmount = uniform(-0.9f, 0.9f), c.fillStart = uniform(0, 1);
    // With no clips the range is -1 to -1, so a command never names a clip that the list lacks.
    c.clip = std::uniform_int_distribution<int>(-1, clips - 1)(random);
    list.commands.push_back(c);
  }
  return list;
}

TEST(BandedPicture, DrawsTheSamePixelsAsTheWholeFrameAtOnceWhateverTheBands) {
  const TextureStore textures = MixedTextures();
  // The seed fixes the generator's numbers, but the standard leaves the distributions' algorithms
  // open, so another standard library may draw other frames.
  std::mt19937 random(2027);
  const Vector2Int sizes[] = {{1, 1}, {37, 53}, {160, 90}, {90, 250}, {108, 192}};
  for (const Vector2Int size : sizes)
    for (int frame = 0; frame < 40; ++frame) {
      const DrawList list = RandomFrame(random, size, textures);
      SoftwareRenderer whole(textures);
      Bitmap want;
      whole.Execute(list, want);
      // Bands of one row, bands that do not divide the height, and bands as tall as the picture or
      // taller are all tried.
      for (const int band : {1, 7, 16, 33, size.y}) {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y << ", frame " << frame << ", bands of " << band);
        BandedPicture picture(list, textures);
        int steps = 0;
        while (!picture.DrawRows(band)) ++steps;
        // DrawRows returns true on the call that finishes, which `steps` leaves out. For 53 rows
        // in bands of 16 that is 68 / 16 = 4 calls, so 3 steps.
        EXPECT_EQ(steps, (size.y + band - 1) / band - 1);
        const Bitmap got = picture.Take();
        ASSERT_EQ(got.width, want.width);
        ASSERT_EQ(got.height, want.height);
        // The sizes are asserted equal first, so `p` is a valid index into both pictures.
        for (std::size_t p = 0; p < got.pixels.size(); ++p)
          ASSERT_EQ(got.pixels[p], want.pixels[p]) << "pixel " << p % got.width << "," << p / got.width;
      }
    }
}

TEST(BandedPicture, KeepsTheTexturesAsTheyWereWhenItWasTaken) {
  TextureStore textures;
  textures.Put(1, Bitmap(2, 2, {255, 0, 0, 255}), Sampling::Nearest);
  DrawList list;
  list.Reset({4, 8}, {0, 0, 0, 255});
  list.AddQuad({0, 0, 4, 8}, 1, {0, 0, 2, 2}, {255, 255, 255, 255});
  BandedPicture picture(list, textures);
  // Only 3 of the 8 rows are drawn before the store changes. Take is called without finishing the
  // rest, so it must supply the other 5 rows itself, still in red.
  picture.DrawRows(3);
  textures.Update(1, Bitmap(2, 2, {0, 0, 255, 255}));
  // Removing the id after updating it covers both a replaced texture and one that is gone.
  textures.Remove(1);
  const Bitmap got = picture.Take();
  ASSERT_EQ(got.height, 8);
  for (const Rgba8& p : got.pixels) EXPECT_EQ(p, (Rgba8{255, 0, 0, 255}));
}

}  // namespace
}  // namespace Engine
