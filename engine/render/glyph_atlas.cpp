/*
 * Rasterises printable ASCII into one bitmap by trying ever larger sizes until stb_truetype can
 * pack every glyph. Build then copies the packed boxes and pen offsets into a table in character
 * order. Find indexes that table, so it needs an atlas that came from Build.
 */
#include "engine/render/glyph_atlas.h"

#include "engine/render/stb_truetype_impl.h"

namespace Engine {
namespace {
constexpr int kLargestAtlas = 4096;
// Empty space around each glyph, so bilinear sampling at its edge reads
// transparent texels of its own.
constexpr int kPadding = 1;
}  // namespace

std::optional<GlyphAtlas> GlyphAtlas::Build(const Font& font, float pixelSize) {
  constexpr int count = static_cast<int>(kLast - kFirst + 1);
  std::vector<stbtt_packedchar> packed(count);
  // Start at a size that holds the glyphs when they pack well; grow when not.
  int width = 64;
  while (static_cast<float>(width) * static_cast<float>(width) < pixelSize * pixelSize * count * 0.6f) width *= 2;
  // The sides double in turn. At 32 pixels the estimate is 32 * 32 * 95 * 0.6 = 58368, so the
  // tries run 256x256, 256x512, 512x512 and so on.
  for (int height = width; width <= kLargestAtlas; height == width ? height *= 2 : width *= 2) {
    if (height > kLargestAtlas) break;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(width) * height);
    stbtt_pack_context context;
    if (!stbtt_PackBegin(&context, coverage.data(), width, height, 0, kPadding, nullptr)) return std::nullopt;
    // STBTT_POINT_SIZE makes the size mean pixels per em, which matches the em metrics of Font; a
    // bare number would mean the height from ascent to descent.
    int ok = stbtt_PackFontRange(&context, font.Bytes().data(), 0, STBTT_POINT_SIZE(pixelSize),
                                 static_cast<int>(kFirst), count, packed.data());
    stbtt_PackEnd(&context);
    if (!ok) continue;

    GlyphAtlas atlas;
    atlas._pixelSize = pixelSize;
    atlas._pixels = Bitmap(width, height);
    // Transparent texels are white as well, so filtering does not pull dark colour into glyph
    // edges.
    for (std::size_t i = 0; i < coverage.size(); ++i) atlas._pixels.pixels[i] = {255, 255, 255, coverage[i]};
    atlas._glyphs.resize(count);
    for (int i = 0; i < count; ++i) {
      const stbtt_packedchar& p = packed[static_cast<std::size_t>(i)];
      AtlasGlyph& g = atlas._glyphs[static_cast<std::size_t>(i)];
      g.src = {static_cast<float>(p.x0), static_cast<float>(p.y0), static_cast<float>(p.x1 - p.x0),
               static_cast<float>(p.y1 - p.y0)};
      g.x0 = p.xoff;
      g.y0 = p.yoff;
      g.x1 = p.xoff2;
      g.y1 = p.yoff2;
    }
    return atlas;
  }
  return std::nullopt;
}

const AtlasGlyph& GlyphAtlas::Find(char32_t c) const {
  // The replacement is itself in range: '?' is 63, giving index 31.
  if (c < kFirst || c > kLast) c = Font::kReplacement;
  return _glyphs[c - kFirst];
}

}  // namespace Engine
