#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/render/software_backend.h"
#include "engine/render/text_system.h"

namespace Engine {
namespace {

std::shared_ptr<const Font> TestFont() {
  auto font = DefaultFont();
  EXPECT_NE(font, nullptr) << "the system font is missing: scripts/deps.sh installs fonts-dejavu-core";
  return font;
}

// Where the drawn pixels lie in a bitmap cleared to black.
struct Ink {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, count = 0;
  explicit Ink(const Bitmap& b) {
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x)
        if (b.At(x, y).r > 40) {
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
          ++count;
        }
  }
};

TEST(Font, ReadsFromBytesAndRefusesWhatIsNotAFont) {
  auto font = TestFont();
  ASSERT_TRUE(font);
  EXPECT_NE(Font::FromBytes(font->Bytes()), nullptr);
  EXPECT_EQ(Font::FromBytes({}), nullptr);
  EXPECT_EQ(Font::FromBytes({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}), nullptr);
  const Result<std::shared_ptr<const Font>> missing = LoadFontFile("/nonexistent/font.ttf");
  ASSERT_FALSE(missing.Ok());
  EXPECT_NE(missing.Error().find("/nonexistent/font.ttf"), std::string::npos);
  EXPECT_LT(font->Ascent(), 0);
  EXPECT_GT(font->Descent(), 0);
}

TEST(TextLayout, DecodesUtf8AndReadsBadBytesAsReplacement) {
  struct Case {
    std::string bytes;
    std::u32string want;
  } cases[] = {
      {"A1", U"A1"},
      {"\xC3\xA9", U"\u00E9"},
      {"\xE2\x82\xAC!", U"\u20AC!"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\xC3", U"\uFFFD"},          // cut short
      {"\x80x", U"\uFFFDx"},        // a lone continuation byte
      {"\xC0\xAF", U"\uFFFD"},      // overlong
      {"\xED\xA0\x80", U"\uFFFD"},  // a surrogate
  };
  for (const Case& c : cases) {
    std::u32string got;
    for (std::size_t i = 0; i < c.bytes.size();) got += NextCodePoint(c.bytes, i);
    EXPECT_EQ(got, c.want) << c.bytes;
  }
}

TEST(TextLayout, MeasuresAdvancesAndKerningLinearlyInTheSize) {
  auto font = TestFont();
  ASSERT_TRUE(font);
  TextBlockSize one = MeasureText(*font, "1", 10);
  TextBlockSize av = MeasureText(*font, "AV", 10);
  EXPECT_FLOAT_EQ(one.width, font->Advance('1') * 10);
  EXPECT_FLOAT_EQ(av.width, (font->Advance('A') + font->Kerning('A', 'V') + font->Advance('V')) * 10);
  EXPECT_LT(font->Kerning('A', 'V'), 0) << "the font kerns A and V";
  EXPECT_FLOAT_EQ(MeasureText(*font, "1024", 30).width, 3 * MeasureText(*font, "1024", 10).width);

  TextBlockSize lines = MeasureText(*font, "12\n1234\n1", 10);
  EXPECT_EQ(lines.lines, 3);
  EXPECT_FLOAT_EQ(lines.width, MeasureText(*font, "1234", 10).width);
  EXPECT_GT(lines.height, 2.5f * one.height);
  // Characters outside the glyph set take the replacement's room.
  EXPECT_FLOAT_EQ(MeasureText(*font, "\u00E9", 10).width, MeasureText(*font, "?", 10).width);
}

TEST(TextLayout, ShrinksToFitOnlyWhenTheTextWouldNotFit) {
  auto font = TestFont();
  ASSERT_TRUE(font);
  struct Case {
    const char* text;
    float size;
    Vector2 box;
    bool shrinks;
  } cases[] = {
      {"8", 40, {100, 100}, false},         {"1073741824", 40, {100, 100}, true},  // too wide
      {"1\n2\n3\n4", 40, {100, 100}, true},                                        // too tall
      {"1073741824", 40, {0, 0}, false},                                           // no box
      {"1073741824", 40, {100, 0}, true},                                          // only the width limits
  };
  for (const Case& c : cases) {
    float size = FitTextSize(*font, c.text, c.size, c.box);
    TextBlockSize s = MeasureText(*font, c.text, size);
    EXPECT_EQ(size < c.size, c.shrinks) << c.text;
    if (c.box.x > 0) {
      EXPECT_LE(s.width, c.box.x * 1.0001f) << c.text;
    }
    if (c.box.y > 0) {
      EXPECT_LE(s.height, c.box.y * 1.0001f) << c.text;
    }
    if (c.shrinks) {
      EXPECT_TRUE(s.width >= c.box.x * 0.999f || s.height >= c.box.y * 0.999f) << "as large as fits: " << c.text;
    }
  }
}

// Keeps no pixels of its own: atlases reach it as RGBA copies, as they reach
// the window's and the browser's textures.
class CopyingBackend final : public RenderBackend {
 public:
  TextureId CreateTexture(const Bitmap& pixels, Sampling sampling) override {
    return _inner.CreateTexture(pixels, sampling);
  }
  void UpdateTexture(TextureId texture, const Bitmap& pixels) override { _inner.UpdateTexture(texture, pixels); }
  void DestroyTexture(TextureId texture) override { _inner.DestroyTexture(texture); }
  void Render(const DrawList& list) override { _inner.Render(list); }
  const Bitmap& Frame() const { return _inner.Frame(); }

 private:
  SoftwareBackend _inner;
};

// Text drawn in software onto black.
template <class Backend>
struct TextCanvasOn {
  Backend backend;
  TextSystem text{backend, TestFont()};
  DrawList list;
  Bitmap Draw(std::string_view s, const TextStyle& style, Rect box, Vector2Int size = {240, 120}) {
    list.Reset(size, {0, 0, 0, 255});
    text.Draw(list, s, style, box);
    backend.Render(list);
    return backend.Frame();
  }
};
using TextCanvas = TextCanvasOn<SoftwareBackend>;

struct TextDrawTest : ::testing::Test, TextCanvas {};

TEST_F(TextDrawTest, DigitsAreDrawnInsideTheirBox) {
  Rect box{40, 30, 160, 60};
  Ink ink(Draw("1073741824", {.size = 80}, box));
  ASSERT_GT(ink.count, 200) << "the digits are drawn";
  EXPECT_GE(ink.x0, 40);
  EXPECT_LE(ink.x1, 200);
  EXPECT_GE(ink.y0, 30);
  EXPECT_LE(ink.y1, 90);
  EXPECT_GT(ink.x1 - ink.x0, 140) << "shrunk to the box, not far below it";
}

TEST_F(TextDrawTest, WithoutShrinkingLongTextSpillsOverItsBox) {
  Ink ink(Draw("1073741824", {.size = 80, .shrinkToFit = false}, {40, 30, 160, 60}));
  EXPECT_LT(ink.x0, 40);
  EXPECT_GT(ink.x1, 200);
}

// Shrinking to fit stops at the screen's least readable size; text an
// animation shrinks (a share of the floor) goes under it with the animation.
TEST_F(TextDrawTest, ShrinkingStopsAtTheScreensLeastReadableSize) {
  const Rect narrow{100, 30, 40, 60};
  // The ink of digits is about 0.82 of the size they are drawn at.
  auto digitsTall = [](float size) { return 0.82f * size; };
  const struct {
    Vector2Int screen;
    float floorShare;
    float size;  // drawn at
  } cases[] = {
      {{0, 0}, 1, 6},  // no screen told: fitted to the box alone, far too small
      {{540, 960}, 1, 14},
      {{1080, 1920}, 1, 28},
      {{1080, 1920}, 0.5f, 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + " share " +
                 std::to_string(c.floorShare));
    TextCanvas fresh;
    fresh.text.SetScreenSize(c.screen);
    Ink ink(fresh.Draw("1073741824", {.size = 80, .floorShare = c.floorShare}, narrow));
    ASSERT_GT(ink.count, 0);
    EXPECT_NEAR(ink.y1 - ink.y0, digitsTall(c.size), 1.5f);
  }
  text.SetScreenSize({540, 960});
  Ink raised(Draw("8", {.size = 6}, {40, 30, 160, 60}));
  EXPECT_NEAR(raised.y1 - raised.y0, digitsTall(14), 1.5f) << "text asked for under the floor is raised to it";
}

TEST_F(TextDrawTest, LinesAlignAcrossTheBoxAndTheBlockIsCentredInIt) {
  Rect box{20, 10, 200, 100};
  struct Case {
    TextAlignment align;
    int minX0, maxX0, minX1, maxX1;
  } cases[] = {
      {TextAlignment::Left, 20, 26, 0, 150},
      {TextAlignment::Right, 70, 220, 214, 220},
      {TextAlignment::Center, 90, 110, 130, 150},
  };
  for (const Case& c : cases) {
    Ink ink(Draw("42", {.size = 40, .align = c.align}, box));
    EXPECT_GE(ink.x0, c.minX0);
    EXPECT_LE(ink.x0, c.maxX0);
    EXPECT_GE(ink.x1, c.minX1);
    EXPECT_LE(ink.x1, c.maxX1);
    int middle = (ink.y0 + ink.y1) / 2;
    EXPECT_NEAR(middle, 60, 4) << "centred vertically";
  }
}

TEST_F(TextDrawTest, TakesItsColour) {
  Bitmap b = Draw("8", {.size = 60, .color = {0, 255, 0, 255}}, {0, 0, 240, 120});
  bool green = false;
  for (const Rgba8& p : b.pixels) {
    EXPECT_EQ(p.r, 0);
    green = green || p.g == 255;
  }
  EXPECT_TRUE(green);
}

TEST_F(TextDrawTest, AtlasesAreBuiltOncePerSizeBucket) {
  NullRenderBackend null;
  TextSystem counted(null, TestFont());
  DrawList l;
  for (int frame = 0; frame < 3; ++frame) {
    counted.Draw(l, "123", {.size = 30}, {0, 0, 100, 100});
    counted.Draw(l, "456", {.size = 31}, {0, 0, 100, 100});  // the same bucket as 30
  }
  EXPECT_EQ(TextSystem::BucketSize(30), TextSystem::BucketSize(31));
  EXPECT_EQ(counted.AtlasBuilds(), 1);
  EXPECT_EQ(null.LiveTextures(), 1);
  counted.Draw(l, "7", {.size = 90}, {0, 0, 100, 100});
  EXPECT_EQ(counted.AtlasBuilds(), 2);
  EXPECT_EQ(null.LiveTextures(), 2);
}

// Glyphs are rasterised as text first uses them, and the atlas grows to
// take them: text drawn after many other glyphs (a grown, crowded atlas)
// must look exactly as when it is the first text of its size.
template <class Canvas>
void ExpectTheSameWhateverWasDrawnBefore() {
  std::string everything;
  for (char c = 32; c <= 126; ++c) everything += c;
  struct Case {
    const char* text;
    float size;
  } cases[] = {{"2048", 40}, {"SCORE", 100}, {"gy@Q", 185}, {"8", 247}};
  Canvas canvas;
  for (const Case& c : cases) {
    TextStyle style{.size = c.size, .shrinkToFit = false};
    Rect box{0, 0, 400, 300};
    Canvas fresh;
    Bitmap first = fresh.Draw(c.text, style, box, {400, 300});
    // Part of the character set, the text, then all of it: the text's
    // glyphs were placed among others and the atlas has grown since.
    canvas.Draw(everything.substr(0, 40), style, box, {400, 300});
    canvas.Draw(c.text, style, box, {400, 300});
    canvas.Draw(everything, style, box, {400, 300});
    Bitmap later = canvas.Draw(c.text, style, box, {400, 300});
    EXPECT_TRUE(later.pixels == first.pixels) << c.text << " at " << c.size;
    EXPECT_GT(Ink(later).count, 50) << c.text;
  }
}

TEST(TextAtlas, TextLooksTheSameWhateverWasDrawnBefore) {
  ExpectTheSameWhateverWasDrawnBefore<TextCanvas>();  // the atlas shared with the backend
  ExpectTheSameWhateverWasDrawnBefore<TextCanvasOn<CopyingBackend>>();
}

// Text is laid out once and kept while it is drawn: what changes its shape
// (the text, its size, alignment, fitting or its box's size) lays it out
// again, and a box that only moves moves the glyphs with it.
TEST(TextLayouts, FollowEveryChangeAndMoveWithTheirBox) {
  struct Step {
    const char* text;
    TextStyle style;
    Rect box;
  };
  const Step first{"1024", {.size = 60}, {20, 20, 200, 80}};
  const Step changes[] = {
      {"1028", {.size = 60}, {20, 20, 200, 80}},                                // the text
      {"1024", {.size = 44}, {20, 20, 200, 80}},                                // the size
      {"1024", {.size = 60, .align = TextAlignment::Left}, {20, 20, 200, 80}},  // the alignment
      {"1024", {.size = 60}, {20, 20, 90, 80}},                                 // a narrower box: shrunk
      {"1024", {.size = 60, .shrinkToFit = false}, {20, 20, 90, 80}},           // not shrunk
      {"1024", {.size = 60, .color = {255, 0, 0, 255}}, {20, 20, 200, 80}},     // the colour
  };
  for (const Step& change : changes) {
    TextCanvas kept, fresh;
    kept.Draw(first.text, first.style, first.box, {240, 120});
    Bitmap after = kept.Draw(change.text, change.style, change.box, {240, 120});
    EXPECT_TRUE(after.pixels == fresh.Draw(change.text, change.style, change.box, {240, 120}).pixels)
        << change.text << " at " << change.style.size << " in " << change.box.w;
  }

  TextCanvas moving;
  Bitmap still = moving.Draw(first.text, first.style, first.box, {240, 120});
  Bitmap moved =
      moving.Draw(first.text, first.style, {first.box.x + 7, first.box.y + 3, first.box.w, first.box.h}, {240, 120});
  for (int y = 0; y + 3 < 120; ++y)
    for (int x = 0; x + 7 < 240; ++x) ASSERT_EQ(moved.At(x + 7, y + 3), still.At(x, y)) << x << "," << y;
  EXPECT_EQ(moving.text.LayoutsMade(), 1) << "moving text keeps its layout";
}

// Text a caller remembers the layout of, forgotten by the text system while
// much other text was drawn, is laid out again rather than drawn from the
// layout that is gone (under the address sanitizer, a read of it fails);
// and it draws as it did.
TEST(TextLayouts, ARememberedLayoutThatWasForgottenIsMadeAgain) {
  TextCanvas canvas;
  RememberedLayout remembered;
  const TextStyle style{.size = 40};
  const Rect box{10, 10, 200, 80};
  canvas.list.Reset({240, 120}, {0, 0, 0, 255});
  canvas.text.Draw(canvas.list, "512", style, box, remembered);
  const std::vector<DrawCommand> before = canvas.list.commands;
  for (int i = 0; i < 2100; ++i) canvas.text.Draw(canvas.list, std::to_string(100000 + i), style, box);
  const long long layouts = canvas.text.LayoutsMade();
  canvas.list.Reset({240, 120}, {0, 0, 0, 255});
  canvas.text.Draw(canvas.list, "512", style, box, remembered);
  EXPECT_EQ(canvas.text.LayoutsMade(), layouts + 1);
  ASSERT_EQ(canvas.list.commands.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(canvas.list.commands[i].dst, before[i].dst) << i;
}

// Nor is a layout remembered from a text system taken from another made
// later in the same place.
TEST(TextLayouts, ARememberedLayoutIsOnlyEverTheSystemsThatMadeIt) {
  NullRenderBackend null;
  std::optional<TextSystem> system;
  RememberedLayout remembered;
  DrawList list;
  for (int made = 0; made < 2; ++made) {
    system.emplace(null, TestFont());
    system->Draw(list, "512", {.size = 40}, {10, 10, 200, 80}, remembered);
    EXPECT_EQ(system->LayoutsMade(), 1) << "system " << made;
  }
}

TEST(TextBuckets, NeverScaleGlyphsUpBelowTheLargestBucket) {
  float previous = 0;
  for (float size : {1.0f, 8.0f, 9.0f, 20.0f, 58.9f, 100.0f, 247.0f}) {
    float bucket = TextSystem::BucketSize(size);
    EXPECT_GE(bucket, size);
    EXPECT_LE(bucket, std::max(8.0f, size * 1.45f)) << "glyphs are scaled down little";
    EXPECT_GE(bucket, previous);
    previous = bucket;
  }
  EXPECT_EQ(TextSystem::BucketSize(1000), TextSystem::BucketSize(247));
}

TEST(TextWithoutFont, MeasuresNothingAndDrawsNothing) {
  NullRenderBackend null;
  TextSystem none(null, nullptr);
  DrawList l;
  none.Draw(l, "123", {}, {0, 0, 100, 100});
  EXPECT_TRUE(l.commands.empty());
  EXPECT_EQ(none.Measure("123", 10).width, 0);
}

}  // namespace
}  // namespace Engine
