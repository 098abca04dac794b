// The browser ships the font cut to the game's characters: it must measure and
// draw every text exactly as the whole font does on the desktop, so digits look
// and lay out the same in the window, in a screenshot and in the browser.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/render/font.h"
#include "engine/render/glyph_atlas.h"

namespace Engine {
namespace {

#ifdef UPSHOT_CUT_FONT
constexpr const char* kCutFont = UPSHOT_CUT_FONT;
#else
constexpr const char* kCutFont = nullptr;
#endif

struct CutFontTest : ::testing::Test {
  std::shared_ptr<const Font> whole, cut;
  void SetUp() override {
    if (!kCutFont) GTEST_SKIP() << "python3-fonttools is missing, so the cut font was not made";
    Result<std::shared_ptr<const Font>> readWhole = LoadFontFile(kDefaultFontPath);
    ASSERT_TRUE(readWhole.Ok()) << readWhole.Error();
    whole = readWhole.Take();
    Result<std::shared_ptr<const Font>> readCut = LoadFontFile(kCutFont);
    ASSERT_TRUE(readCut.Ok()) << readCut.Error();
    cut = readCut.Take();
  }
};

TEST_F(CutFontTest, MeasuresEveryCharacterAndPairAsTheWholeFont) {
  EXPECT_EQ(cut->Ascent(), whole->Ascent());
  EXPECT_EQ(cut->Descent(), whole->Descent());
  EXPECT_EQ(cut->LineGap(), whole->LineGap());
  int kerned = 0;
  for (char32_t a = 32; a <= 126; ++a) {
    EXPECT_TRUE(cut->HasGlyph(a)) << char(a);
    EXPECT_EQ(cut->Advance(a), whole->Advance(a)) << char(a);
    for (char32_t b = 32; b <= 126; ++b) {
      EXPECT_EQ(cut->Kerning(a, b), whole->Kerning(a, b)) << char(a) << char(b);
      kerned += whole->Kerning(a, b) != 0;
    }
  }
  EXPECT_GT(kerned, 0) << "the whole font kerns some pairs, so the check above compares something";
}

TEST_F(CutFontTest, DrawsTheSameGlyphs) {
  for (float size : {19.0f, 59.0f, 185.0f}) {
    GlyphAtlas a(*whole, size), b(*cut, size);
    for (char32_t c = 32; c <= 126; ++c) {
      const AtlasGlyph &x = a.Find(c), &y = b.Find(c);
      EXPECT_EQ(x.src, y.src) << char(c);
      EXPECT_EQ(std::make_tuple(x.x0, x.y0, x.x1, x.y1), std::make_tuple(y.x0, y.y0, y.x1, y.y1)) << char(c);
    }
    EXPECT_TRUE(a.Pixels()->values == b.Pixels()->values) << "atlas at " << size;
  }
}

}  // namespace
}  // namespace Engine
