// The other generated pictures look as the game uses them: tintable bursts that
// vanish at their rim, a red ruby, a gold banner, a strip that reads on any board,
// previews that show a theme's own tints, and opaque icons.
#include <gtest/gtest.h>

#include <cmath>

#include "content/sprites/app_icon.h"
#include "content/sprites/effect_sprites.h"
#include "content/sprites/interface_sprites.h"
#include "content/sprites/theme_sprites.h"
#include "game/gameplay/number_look.h"
#include "game/services/config_loader.h"

namespace {

int Byte(float channel) { return static_cast<int>(std::lround(channel * 255)); }

void ExpectClearBorder(const Engine::Bitmap& b) {
  for (int x = 0; x < b.width; ++x) ASSERT_EQ(b.At(x, 0).a + b.At(x, b.height - 1).a, 0) << "x " << x;
  for (int y = 0; y < b.height; ++y) ASSERT_EQ(b.At(0, y).a + b.At(b.width - 1, y).a, 0) << "y " << y;
}

TEST(SpritePictures, BurstAndParticleAreWhiteFadingToNothingAtTheRim) {
  for (const Engine::Bitmap& b : {Content::MakeBurst(128, 128), Content::MakeParticle(32, 32)}) {
    SCOPED_TRACE(b.width);
    ExpectClearBorder(b);
    int brightest = 0;
    for (const Engine::Rgba8& p : b.pixels) {
      // White throughout, so the tint of the merged cell is the colour seen.
      if (p.a > 0) {
        ASSERT_EQ(p.r + p.g + p.b, 3 * 255);
      }
      brightest = std::max<int>(brightest, p.a);
    }
    EXPECT_GE(brightest, 200) << "too faint to see";
  }
}

TEST(SpritePictures, ParticleIsBrightestInTheMiddle) {
  Engine::Bitmap dot = Content::MakeParticle(32, 32);
  for (int x = 16; x + 1 < 32; ++x) EXPECT_GE(dot.At(x, 16).a, dot.At(x + 1, 16).a) << x;
}

TEST(SpritePictures, RubyIsRedOnAClearGround) {
  Engine::Bitmap ruby = Content::MakeRuby(128, 128);
  ExpectClearBorder(ruby);
  double r = 0, g = 0, b = 0, covered = 0;
  for (const Engine::Rgba8& p : ruby.pixels) {
    double a = p.a / 255.0;
    r += a * p.r, g += a * p.g, b += a * p.b, covered += a;
  }
  EXPECT_GT(covered, 0.3 * 128 * 128);
  EXPECT_GT(r, 2 * g);
  EXPECT_GT(r, 2 * b);
}

TEST(SpritePictures, BannerIsAnOpaqueGoldBandWithClearCorners) {
  Engine::Bitmap banner = Content::MakeBanner(512, 160);
  Engine::Rgba8 middle = banner.At(256, 60);
  EXPECT_EQ(middle.a, 255);
  EXPECT_GT(middle.r, middle.g);
  EXPECT_GT(middle.g, middle.b + 60);
  EXPECT_EQ(banner.At(0, 0).a, 0);
  EXPECT_EQ(banner.At(511, 0).a, 0);
}

TEST(SpritePictures, StripIsTranslucentWithALighterRim) {
  Engine::Bitmap strip = Content::MakeStripBackground(640, 144);
  Engine::Rgba8 middle = strip.At(320, 72), rim = strip.At(320, 2);
  // See-through, so the board's colour shows; dark enough to read on a light board.
  EXPECT_GT(middle.a, 30);
  EXPECT_LT(middle.a, 160);
  EXPECT_GT(rim.r, middle.r + 100);
  EXPECT_EQ(strip.At(0, 0).a, 0);
}

TEST(SpritePictures, ThumbnailShowsTheThemesNineTintsOnItsBackground) {
  auto loaded = Vesk::LoadThemeConfig(Vesk::DefaultAssetDir());
  ASSERT_TRUE(loaded.Ok()) << loaded.Error();
  for (const Data::Theme& theme : loaded.Value().Themes) {
    SCOPED_TRACE(theme.Id);
    Engine::Bitmap thumbnail = Content::MakeThemeThumbnail(theme, 256, 256);
    for (int k = 0; k < 9; ++k) {
      Content::Point centre = Content::ThumbnailTileBox(k, 256, 256).Centre();
      Engine::Rgba8 seen = thumbnail.At(int(centre.x), int(centre.y));
      Engine::Color tint = Gameplay::ColorFor(theme, 2 << k);
      EXPECT_NEAR(seen.r, Byte(tint.r), 1) << "tile " << k;
      EXPECT_NEAR(seen.g, Byte(tint.g), 1) << "tile " << k;
      EXPECT_NEAR(seen.b, Byte(tint.b), 1) << "tile " << k;
    }
    // Between the first two tiles lies the background.
    Content::Box first = Content::ThumbnailTileBox(0, 256, 256), second = Content::ThumbnailTileBox(1, 256, 256);
    Engine::Rgba8 gap = thumbnail.At(int((first.Right() + second.left) / 2), int(first.Centre().y));
    EXPECT_NEAR(gap.r, Byte(theme.BackgroundColor.r), 1);
    EXPECT_NEAR(gap.b, Byte(theme.BackgroundColor.b), 1);
    EXPECT_EQ(thumbnail.At(0, 0).a, 0);
  }
}

TEST(SpritePictures, ThemeBackgroundIsOpaqueAndNearTheBoardColour) {
  Data::Theme theme;
  theme.BackgroundColor = {0.2f, 0.4f, 0.6f, 1};
  Engine::Bitmap backdrop = Content::MakeThemeBackground(theme, 90, 160);
  for (const Engine::Rgba8& p : backdrop.pixels) ASSERT_EQ(p.a, 255);
  Engine::Rgba8 middle = backdrop.At(3, 80);  // between dots
  EXPECT_NEAR(middle.r, Byte(0.2f), 12);
  EXPECT_NEAR(middle.g, Byte(0.4f), 12);
  EXPECT_NEAR(middle.b, Byte(0.6f), 12);
  EXPECT_GT(backdrop.At(3, 2).b, backdrop.At(3, 157).b) << "lighter at the top";
}

TEST(SpritePictures, IconsAreOpaqueSquaresWithTheirPictureInTheMiddle) {
  for (int size : {192, 512}) {
    Engine::Bitmap icon = Content::MakeAppIcon(size);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    for (const Engine::Rgba8& p : icon.pixels) ASSERT_EQ(p.a, 255) << size;
    // The tile shot up: the default theme's blue, well inside the circle a platform may cut out.
    Engine::Rgba8 tile = icon.At(size / 2, int(0.29 * size));
    EXPECT_EQ((Engine::Rgba8{tile.r, tile.g, tile.b, 255}), (Engine::Rgba8{0x56, 0xB4, 0xE9, 255})) << size;
  }
}

}  // namespace
