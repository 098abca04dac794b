/*
 * Checks the software renderer pixel by pixel. A test puts textures in a TextureStore, fills a
 * DrawList, runs it through SoftwareRenderer::Execute and compares the bitmap with values worked
 * out by hand, or looks at the cache of resampled regions. Random frames are compared exactly with
 * PaintPlainly, a simple painter that draws the commands in order with PixelSpans arithmetic, so a
 * change to the renderer's rounding or coverage must be matched there. The last test covers
 * RoundedRectBitmap alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/render/pixel_spans.h"
#include "engine/render/shape_bitmaps.h"
#include "engine/render/software_renderer.h"

namespace Engine {
namespace {

constexpr Rgba8 kClear{10, 20, 30, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};

struct SoftwareTest : ::testing::Test {
  TextureStore textures;
  SoftwareRenderer renderer{textures};
  DrawList list;
  Bitmap out;

  SoftwareTest() { list.Reset({8, 8}, kClear); }
  // Ids count up from 1, since 0 means no texture; they stay unique only while nothing is removed
  // from the store.
  TextureId Texture(Bitmap pixels, Sampling sampling = Sampling::Bilinear) {
    TextureId id = static_cast<TextureId>(textures.Count() + 1);
    textures.Put(id, pixels, sampling);
    return id;
  }
  const Bitmap& Draw() {
    renderer.Execute(list, out);
    return out;
  }
  // How many pixels of the output differ from the clear colour.
  int Touched() const {
    int n = 0;
    for (const Rgba8& p : out.pixels) n += p == kClear ? 0 : 1;
    return n;
  }
};

void ExpectNear(Rgba8 got, Rgba8 want, int tolerance, const char* what) {
  EXPECT_NEAR(got.r, want.r, tolerance) << what;
  EXPECT_NEAR(got.g, want.g, tolerance) << what;
  EXPECT_NEAR(got.b, want.b, tolerance) << what;
  EXPECT_NEAR(got.a, want.a, tolerance) << what;
}

TEST_F(SoftwareTest, ClearsToTheListColourAtTheListSize) {
  list.Reset({5, 3}, {1, 2, 3, 255});
  Draw();
  ASSERT_EQ(out.width, 5);
  ASSERT_EQ(out.height, 3);
  for (const Rgba8& p : out.pixels) EXPECT_EQ(p, (Rgba8{1, 2, 3, 255}));
}

TEST_F(SoftwareTest, RectanglesCoverThePixelsWhoseCentresTheyContain) {
  struct Case {
    Rect rect;
    int x0, y0, x1, y1;  // covered pixels, end exclusive
  } cases[] = {
      {{1, 1, 2, 3}, 1, 1, 3, 4},        // on pixel edges
      {{1.4f, 0.6f, 2, 2}, 1, 1, 3, 3},  // 1.4..3.4 holds centres 1.5, 2.5; 0.6..2.6 holds 1.5, 2.5
      {{1.6f, 0, 0.8f, 1}, 2, 0, 2, 1},  // no centre inside: nothing
      {{-3, -3, 5, 5}, 0, 0, 2, 2},      // clipped at the top left
      {{6, 6, 10, 10}, 6, 6, 8, 8},      // clipped at the bottom right
      {{2, 2, 0, 3}, 2, 2, 2, 2},        // no width
  };
  for (const Case& c : cases) {
    list.Reset({8, 8}, kClear);
    list.AddRect(c.rect, kWhite);
    Draw();
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
        EXPECT_EQ(out.At(x, y), inside ? kWhite : kClear)
            << "rect " << c.rect.x << "," << c.rect.y << " " << c.rect.w << "x" << c.rect.h << " at " << x << "," << y;
      }
  }
}

TEST_F(SoftwareTest, TintMultipliesTheTexture) {
  Bitmap grey(2, 2, {200, 100, 50, 255});
  TextureId t = Texture(grey);
  // The tint scales each channel by its share of 255: green 100 * 128 / 255 is 50 and blue 50 * 0
  // is 0. The quad covers 4 x 4 pixels, hence 16 touched.
  list.AddQuad({2, 2, 4, 4}, t, {0, 0, 2, 2}, {255, 128, 0, 255});
  Draw();
  EXPECT_EQ(out.At(1, 1), kClear);
  ExpectNear(out.At(3, 3), {200, 50, 0, 255}, 1, "tinted");
  EXPECT_EQ(Touched(), 16);
}

TEST_F(SoftwareTest, BlendsSourceOverWithTextureAndTintAlphaTogether) {
  // The two alphas multiply: 128 / 255 twice leaves about 0.25, so red over blue gives 64 and 191,
  // where one half alpha alone gives 128 and 127.
  struct Case {
    Rgba8 texel, tint, below, want;
  } cases[] = {
      {{255, 0, 0, 255}, {255, 255, 255, 128}, {0, 0, 255, 255}, {128, 0, 127, 255}},  // tint alpha
      {{255, 0, 0, 128}, {255, 255, 255, 255}, {0, 0, 255, 255}, {128, 0, 127, 255}},  // texel alpha
      {{255, 0, 0, 128}, {255, 255, 255, 128}, {0, 0, 255, 255}, {64, 0, 191, 255}},   // both
      {{255, 255, 255, 255}, {0, 255, 0, 0}, {0, 0, 255, 255}, {0, 0, 255, 255}},      // invisible
  };
  for (const Case& c : cases) {
    list.Reset({4, 4}, c.below);
    list.AddQuad({0, 0, 4, 4}, Texture(Bitmap(1, 1, c.texel)), {0, 0, 1, 1}, c.tint);
    Draw();
    ExpectNear(out.At(2, 2), c.want, 1, "blend");
  }
}

TEST_F(SoftwareTest, PlainRectanglesBlendByTheirAlpha) {
  list.Reset({4, 4}, {0, 0, 255, 255});
  list.AddRect({0, 0, 4, 4}, {255, 0, 0, 64});
  Draw();
  ExpectNear(out.At(0, 0), {64, 0, 191, 255}, 1, "quarter red over blue");
}

TEST_F(SoftwareTest, SamplesNearestOrBilinearAsTheTextureWasMade) {
  Bitmap ramp(2, 1);
  ramp.At(0, 0) = {0, 0, 0, 255};
  ramp.At(1, 0) = {255, 255, 255, 255};
  list.Reset({4, 1}, kClear);
  list.AddQuad({0, 0, 4, 1}, Texture(ramp, Sampling::Nearest), {0, 0, 2, 1}, kWhite);
  Draw();
  int nearest[] = {0, 0, 255, 255};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(out.At(x, 0).r, nearest[x]) << x;

  list.Reset({4, 1}, kClear);
  list.AddQuad({0, 0, 4, 1}, Texture(ramp, Sampling::Bilinear), {0, 0, 2, 1}, kWhite);
  Draw();
  // Pixel centres fall at texel 0.25, 0.75, 1.25, 1.75: clamped, a quarter, three quarters, clamped.
  int bilinear[] = {0, 64, 191, 255};
  for (int x = 0; x < 4; ++x) EXPECT_NEAR(out.At(x, 0).r, bilinear[x], 1) << x;
}

TEST_F(SoftwareTest, NeverSamplesOutsideTheSourceRegion) {
  // Green on the left, red on the right: stretching the green half must
  // not pull in any red, whatever the sampling.
  Bitmap atlas(4, 4, {0, 255, 0, 255});
  for (int y = 0; y < 4; ++y)
    for (int x = 2; x < 4; ++x) atlas.At(x, y) = {255, 0, 0, 255};
  for (Sampling s : {Sampling::Bilinear, Sampling::Nearest}) {
    list.Reset({16, 16}, kClear);
    // The last pixel centre falls at 15.5 * 2 / 16 = 1.94, past the centre of texel 1 at 1.5.
    // Filtering that reached into texel 2 would mix in about 44% red there, so samples have to be
    // held to the source region.
    list.AddQuad({0, 0, 16, 16}, Texture(atlas, s), {0, 0, 2, 4}, kWhite);
    Draw();
    // The clear colour has red 10, so a pixel the quad missed would fail here too.
    for (const Rgba8& p : out.pixels) ASSERT_EQ(p.r, 0);
  }
}

TEST_F(SoftwareTest, SeeThroughTexelsDoNotDarkenTheirNeighbours) {
  // White opaque next to transparent black: filtered in straight alpha the
  // edge would turn grey; it must stay white, only less opaque.
  Bitmap edge(2, 1);
  edge.At(0, 0) = {255, 255, 255, 255};
  edge.At(1, 0) = {0, 0, 0, 0};
  // On a white target any darkening shows. At texel position 0.75 straight filtering gives colour
  // 191 at alpha 0.75, which blends to about 207; weighting colour by alpha first keeps it at 255.
  list.Reset({4, 1}, {255, 255, 255, 255});
  list.AddQuad({0, 0, 4, 1}, Texture(edge), {0, 0, 2, 1}, kWhite);
  Draw();
  for (int x = 0; x < 4; ++x) EXPECT_EQ(out.At(x, 0), (Rgba8{255, 255, 255, 255})) << x;
}

TEST_F(SoftwareTest, PieSlicesSweepClockwiseFromTheirStart) {
  struct Case {
    // Both are shares of a full turn: start is measured clockwise from 12 o'clock, and the sign of
    // amount gives the direction of the sweep.
    float start, amount;
    bool topRight, bottomRight, bottomLeft, topLeft;
  } cases[] = {
      {0, 0.5f, true, true, false, false},       // 12 o'clock to 6, clockwise: the right half
      {0, -0.5f, false, false, true, true},      // counter-clockwise: the left half
      {0.5f, 0.25f, false, false, true, false},  // from 6 o'clock a quarter on: bottom left
      {0, 0.0f, false, false, false, false},     // nothing
  };
  for (const Case& c : cases) {
    list.Reset({8, 8}, kClear);
    // DrawCommand takes the amount before the start, the other way round from Case.
    DrawCommand cmd{{0, 0, 8, 8}, {}, kWhite, kNoTexture, c.amount, c.start};
    list.commands.push_back(cmd);
    Draw();
    EXPECT_EQ(out.At(6, 1) == kWhite, c.topRight) << c.start << " " << c.amount;
    EXPECT_EQ(out.At(6, 6) == kWhite, c.bottomRight) << c.start << " " << c.amount;
    EXPECT_EQ(out.At(1, 6) == kWhite, c.bottomLeft) << c.start << " " << c.amount;
    EXPECT_EQ(out.At(1, 1) == kWhite, c.topLeft) << c.start << " " << c.amount;
  }
}

TEST_F(SoftwareTest, TexturedPieSlicesKeepTheirTint) {
  DrawCommand cmd{{0, 0, 8, 8}, {0, 0, 1, 1}, {0, 255, 0, 255}, Texture(Bitmap(1, 1, kWhite)), 0.5f, 0};
  list.commands.push_back(cmd);
  Draw();
  EXPECT_EQ(out.At(6, 4), (Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(out.At(1, 4), kClear);
}

TEST_F(SoftwareTest, SeeThroughTargetsComeOutInStraightAlpha) {
  list.Reset({2, 2}, {0, 0, 0, 0});
  list.AddRect({0, 0, 2, 2}, {200, 100, 50, 128});
  Draw();
  // Red 200 premultiplied by 128 / 255 is held as 100 and divides back to 199, so the result can
  // be off by rounding.
  ExpectNear(out.At(0, 0), {200, 100, 50, 128}, 2, "straight");
}

TEST_F(SoftwareTest, CommandsNamingUnknownTexturesAreSkipped) {
  list.AddQuad({0, 0, 8, 8}, 99, {0, 0, 1, 1}, kWhite);
  Draw();
  EXPECT_EQ(Touched(), 0);
}

TEST_F(SoftwareTest, NonsenseGeometryDrawsSafelyOrNotAtAll) {
  constexpr float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  TextureId t = Texture(Bitmap(2, 2, {255, 0, 0, 255}));
  Rect rects[] = {{nan, 0, 4, 4},   {0, 0, nan, 4}, {-inf, -inf, inf, inf},        {0, 0, inf, 4},
                  {1e30f, 0, 4, 4}, {0, 0, -4, 4},  {-1e30f, -1e30f, 2e30f, 2e30f}};
  // Each rectangle serves as a plain destination, a textured one and a source region. Converting
  // NaN or 1e30 to int is undefined in C++, so geometry must be bounded before it becomes pixel
  // indices. The pixels themselves are not compared.
  for (const Rect& r : rects) {
    list.Reset({8, 8}, kClear);
    list.AddRect(r, kWhite);
    list.AddQuad(r, t, {0, 0, 2, 2}, kWhite);
    list.AddQuad({0, 0, 8, 8}, t, r, kWhite);  // as the texture region
    Draw();
    EXPECT_EQ(out.width, 8);
  }
}

TEST_F(SoftwareTest, HugeQuadsDrawTheirVisiblePart) {
  Bitmap halves(2, 1);
  halves.At(0, 0) = {255, 0, 0, 255};
  halves.At(1, 0) = {0, 0, 255, 255};
  // 20000 pixels wide, the middle of it over the target: the left half red,
  // the right half blue.
  list.AddQuad({-9996, 0, 20000, 8}, Texture(halves, Sampling::Nearest), {0, 0, 2, 1}, kWhite);
  Draw();
  // The middle lies at -9996 + 10000 = 4, so pixel 3 samples texel position 0.99995 and pixel 4
  // samples 1.00005: steps have to count from the quad's true left edge, not from the clipped one.
  EXPECT_EQ(out.At(3, 4), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(out.At(4, 4), (Rgba8{0, 0, 255, 255}));
  // A resampled copy of the whole quad would take 20000 * 8 * 4 = 640000 bytes; none is kept.
  EXPECT_EQ(renderer.CachedImages(), 0u);
}

TEST_F(SoftwareTest, ResampledRegionsAreKeptWhileUsedAndRedoneWhenTheTextureChanges) {
  TextureId t = Texture(Bitmap(2, 2, {255, 0, 0, 255}));
  list.AddQuad({0, 0, 4, 4}, t, {0, 0, 2, 2}, kWhite);
  list.AddQuad({4, 4, 4, 4}, t, {0, 0, 2, 2}, kWhite);  // same size: same region
  Draw();
  Draw();
  // One image serves both quads and both runs, because texture, region and size are the same; the
  // position plays no part.
  EXPECT_EQ(renderer.CachedImages(), 1u);
  EXPECT_EQ(out.At(1, 1), (Rgba8{255, 0, 0, 255}));

  textures.Update(t, Bitmap(2, 2, {0, 255, 0, 255}));
  Draw();
  EXPECT_EQ(out.At(1, 1), (Rgba8{0, 255, 0, 255}));

  list.Reset({8, 8}, kClear);
  // Empty frames leave the kept regions unused; 200 of them are enough for the cache to drop its
  // images, and its byte count returns to zero with them.
  for (int i = 0; i < 200; ++i) Draw();
  EXPECT_EQ(renderer.CachedImages(), 0u);
  EXPECT_EQ(renderer.CachedBytes(), 0u);
}

TEST_F(SoftwareTest, TheCacheKeepsToItsBudget) {
  // The budget is 328 bytes: two 4 x 4 images at 4 bytes a pixel, plus 200. The loop's five
  // widths, 3 to 7 by 4 rows, need 48 + 64 + 80 + 96 + 112 = 400 bytes for pixels alone, so not
  // everything can stay.
  renderer.SetCacheBudget(4 * 4 * 4 * 2 + 200);  // about two small regions
  TextureId t = Texture(Bitmap(2, 2, kWhite));
  for (int size = 3; size < 8; ++size) {
    list.Reset({8, 8}, kClear);
    list.AddQuad({0, 0, static_cast<float>(size), 4}, t, {0, 0, 2, 2}, kWhite);
    Draw();
  }
  EXPECT_LE(renderer.CachedBytes(), 4u * 4 * 4 * 2 + 200);
  // Keeping nothing would also meet the budget, so at least one image must remain.
  EXPECT_GE(renderer.CachedImages(), 1u);
}

// The plain painter's algorithm, pixel by pixel, with nearest sampling: what
// the renderer must match however it skips hidden work.
Bitmap PaintPlainly(const DrawList& list, const TextureStore& textures) {
  Bitmap out(list.size.x, list.size.y);
  // Blending runs on premultiplied 32-bit pixels and returns to straight alpha only at the end;
  // converting between commands would add rounding and upset the exact comparison.
  std::vector<std::uint32_t> px(out.pixels.size(), PixelSpans::Premultiply(list.clearColor.r, list.clearColor.g,
                                                                           list.clearColor.b, list.clearColor.a));
  for (const DrawCommand& c : list.commands) {
    std::uint32_t tint = PixelSpans::Premultiply(c.color.r, c.color.g, c.color.b, c.color.a);
    // An unknown id would be painted as plain tint here while the renderer skips it, so lists
    // given to this function must name stored textures or none.
    const StoredTexture* t = c.texture ? textures.Find(c.texture) : nullptr;
    // The ceiling of an edge minus 0.5 is the first pixel whose centre is on or past it: 1.4 to
    // 3.4 gives 1 and 3, so pixels 1 and 2. The edges stay unclipped because the texture steps
    // count from them; only the loops clip.
    int x0 = static_cast<int>(std::ceil(c.dst.x - 0.5f)), x1 = static_cast<int>(std::ceil(c.dst.x + c.dst.w - 0.5f));
    int y0 = static_cast<int>(std::ceil(c.dst.y - 0.5f)), y1 = static_cast<int>(std::ceil(c.dst.y + c.dst.h - 0.5f));
    for (int y = std::max(y0, 0); y < std::min(y1, out.height); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, out.width); ++x) {
        std::uint32_t s = tint;
        if (t) {
          // The step divides by the snapped pixel width, not by dst.w; the loop runs only if x1 >
          // x0, so that is never zero. With 4 texels over 2 pixels kx is 2 and the centres pick
          // texels 1 and 3.
          float kx = c.src.w / static_cast<float>(x1 - x0), ky = c.src.h / static_cast<float>(y1 - y0);
          int tx = static_cast<int>(std::floor(c.src.x + (static_cast<float>(x - x0) + 0.5f) * kx));
          int ty = static_cast<int>(std::floor(c.src.y + (static_cast<float>(y - y0) + 0.5f) * ky));
          const Rgba8& p = t->pixels->At(tx, ty);
          s = PixelSpans::Multiply(PixelSpans::Premultiply(p.r, p.g, p.b, p.a), tint);
        }
        std::uint32_t& d = px[static_cast<std::size_t>(y) * out.width + x];
        d = PixelSpans::Over(d, s);
      }
  }
  for (std::size_t i = 0; i < px.size(); ++i) {
    std::uint8_t b[4];
    PixelSpans::Unpremultiply(px[i], b);
    out.pixels[i] = {b[0], b[1], b[2], b[3]};
  }
  return out;
}

TEST(SoftwareRandomFrames, MatchThePlainPaintersAlgorithm) {
  // A fixed seed repeats the same frames on each run, though the standard leaves the
  // distributions' results to the library, so another library may draw other frames.
  std::mt19937 random(12345);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  auto byte = [&](int lo = 0, int hi = 255) {
    return static_cast<std::uint8_t>(std::uniform_int_distribution<int>(lo, hi)(random));
  };

  TextureStore textures;
  // A rounded tile in miniature (see-through corners), a flat colour and a
  // see-through gradient, all sampled nearest so the plain painter agrees.
  Bitmap tile(4, 4, {200, 60, 20, 255});
  for (auto [x, y] : {std::pair{0, 0}, {3, 0}, {0, 3}, {3, 3}}) tile.At(x, y) = {0, 0, 0, 0};
  Bitmap flat(2, 2, {30, 140, 220, 255});
  Bitmap ramp(4, 1);
  for (int x = 0; x < 4; ++x)
    ramp.At(x, 0) = {255, static_cast<std::uint8_t>(x * 80), 0, static_cast<std::uint8_t>(80 * x + 3)};
  textures.Put(1, tile, Sampling::Nearest);
  textures.Put(2, flat, Sampling::Nearest);
  textures.Put(3, ramp, Sampling::Nearest);
  // A bar: opaque middle rows between see-through ones.
  Bitmap bar(3, 5, {0, 0, 0, 0});
  for (int y = 1; y < 4; ++y)
    for (int x = 0; x < 3; ++x) bar.At(x, y) = {90, 200, 90, 255};
  textures.Put(4, bar, Sampling::Nearest);
  SoftwareRenderer renderer(textures);

  // One renderer serves all the frames, so images kept from earlier frames are tested along with
  // the drawing.
  for (int frame = 0; frame < 300; ++frame) {
    DrawList list;
    Vector2Int size{std::uniform_int_distribution<int>(1, 90)(random),
                    std::uniform_int_distribution<int>(1, 90)(random)};
    list.Reset(size, {byte(), byte(), byte(), frame % 5 == 0 ? byte() : std::uint8_t{255}});
    int n = std::uniform_int_distribution<int>(0, 40)(random);
    for (int i = 0; i < n; ++i) {
      // Rectangles may hang over an edge, miss the target or hold no pixel centre. Braces evaluate
      // left to right, which fixes the order of the random draws.
      Rect dst{uniform(-20, 120), uniform(-20, 120), uniform(0, 100), uniform(0, 100)};
      Rgba8 color{byte(), byte(), byte(), i % 3 == 0 ? byte() : std::uint8_t{255}};
      auto texture = static_cast<TextureId>(std::uniform_int_distribution<int>(0, 4)(random));
      const StoredTexture* t = textures.Find(texture);
      Rect src = t ? Rect{0, 0, static_cast<float>(t->pixels->width), static_cast<float>(t->pixels->height)} : Rect{};
      // Leaving out the pie-slice fields gives a whole rectangle, the only shape PaintPlainly
      // draws.
      list.commands.push_back({dst, src, color, texture});
    }
    Bitmap got;
    renderer.Execute(list, got);
    Bitmap want = PaintPlainly(list, textures);
    ASSERT_EQ(got.width, want.width);
    for (std::size_t p = 0; p < got.pixels.size(); ++p)
      ASSERT_EQ(got.pixels[p], want.pixels[p])
          << "frame " << frame << " pixel " << p % got.width << "," << p / got.width;
  }
}

TEST(RoundedRectBitmap, IsOpaqueInsideSeeThroughAtTheCornersAndSoftOnTheCurve) {
  Bitmap b = RoundedRectBitmap(40, 20, 8, {10, 20, 30, 255});
  ASSERT_EQ(b.width, 40);
  ASSERT_EQ(b.height, 20);
  EXPECT_EQ(b.At(20, 10), (Rgba8{10, 20, 30, 255}));
  EXPECT_EQ(b.At(20, 0).a, 255) << "the straight top edge is solid";
  // The curve's centre lies 8 pixels in from both sides, and this pixel's centre at (0.5, 0.5) is
  // about 10.6 away from it, more than the radius.
  EXPECT_EQ(b.At(0, 0).a, 0) << "the corner is cut";
  EXPECT_EQ(b.At(39, 19).a, 0);
  int soft = 0;
  for (const Rgba8& p : b.pixels) soft += p.a > 0 && p.a < 255;
  EXPECT_GT(soft, 8) << "the curve is smoothed";
  EXPECT_EQ(RoundedRectBitmap(4, 4, 0).At(0, 0).a, 255) << "no radius: a plain rectangle";
  EXPECT_EQ(RoundedRectBitmap(10, 4, 100).At(5, 2).a, 255) << "the radius is clamped";
}

}  // namespace
}  // namespace Engine
