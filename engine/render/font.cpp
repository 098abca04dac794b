/*
 * Turns the bytes of a TrueType font into em-based metrics and coverage bitmaps through
 * stb_truetype. FromBytes checks the data, sets the em scale, then fills the advance and kerning
 * tables for printable ASCII. Advance and Kerning answer from those tables and go to the Raw
 * functions for other characters. RasterBox and Rasterise work as a pair, the box giving the size
 * the bitmap needs.
 */
#include "engine/render/font.h"

#include <mutex>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/files/whole_file.h"
#include "engine/render/stb_truetype_impl.h"

namespace Engine {

struct Font::Stb {
  stbtt_fontinfo info{};
};

// Defined here, where Stb is a complete type, because unique_ptr needs that to delete it.
Font::~Font() = default;

std::shared_ptr<const Font> Font::FromBytes(std::vector<std::uint8_t> bytes) {
  if (bytes.empty()) return nullptr;
  std::shared_ptr<Font> font(new Font());
  font->_bytes = std::move(bytes);
  font->_stb = std::make_unique<Stb>();
  // stbtt_fontinfo keeps this pointer and does not copy the font, so it must be taken from _bytes
  // after the move, and _bytes must not change afterwards.
  const unsigned char* data = font->_bytes.data();
  int offset = stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || static_cast<std::size_t>(offset) >= font->_bytes.size()) return nullptr;
  if (!stbtt_InitFont(&font->_stb->info, data, offset)) return nullptr;

  const stbtt_fontinfo& info = font->_stb->info;
  font->_emScale = stbtt_ScaleForMappingEmToPixels(&info, 1);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  font->_ascent = -static_cast<float>(ascent) * font->_emScale;
  font->_descent = -static_cast<float>(descent) * font->_emScale;
  font->_lineGap = static_cast<float>(gap) * font->_emScale;
  // With y down the ascent must be the smaller, as in -0.9 < 0.2; the negated test also rejects
  // NaN.
  if (!(font->_ascent < font->_descent)) return nullptr;

  std::array<int, kCount> glyphs{};
  for (char32_t c = kFirst; c <= kLast; ++c) {
    font->_advance[c - kFirst] = font->RawAdvance(c);
    glyphs[c - kFirst] = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
  }
  font->_kerning.assign(kCount * kCount, 0);
  // The table starts at zero, so a font without kerning data skips 95 x 95 = 9025 lookups. The
  // pair A (65), V (86) lands at 33 * 95 + 54 = 3189.
  if (info.kern || info.gpos)
    for (std::size_t a = 0; a < kCount; ++a)
      for (std::size_t b = 0; b < kCount; ++b)
        font->_kerning[a * kCount + b] =
            static_cast<float>(stbtt_GetGlyphKernAdvance(&info, glyphs[a], glyphs[b])) * font->_emScale;
  return font;
}

float Font::RawAdvance(char32_t c) const {
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&_stb->info, static_cast<int>(c), &advance, &bearing);
  return static_cast<float>(advance) * _emScale;
}

float Font::RawKerning(char32_t left, char32_t right) const {
  return static_cast<float>(
             stbtt_GetCodepointKernAdvance(&_stb->info, static_cast<int>(left), static_cast<int>(right))) *
         _emScale;
}

float Font::Advance(char32_t c) const {
  if (c >= kFirst && c <= kLast) return _advance[c - kFirst];
  return RawAdvance(HasGlyph(c) ? c : kReplacement);
}

float Font::Kerning(char32_t left, char32_t right) const {
  if (left >= kFirst && left <= kLast && right >= kFirst && right <= kLast)
    return _kerning[(left - kFirst) * kCount + (right - kFirst)];
  return RawKerning(left, right);
}

Font::GlyphBox Font::RasterBox(char32_t c, float pixelSize) const {
  GlyphBox box;
  float scale = stbtt_ScaleForMappingEmToPixels(&_stb->info, pixelSize);
  stbtt_GetGlyphBitmapBox(&_stb->info, stbtt_FindGlyphIndex(&_stb->info, static_cast<int>(c)), scale, scale, &box.x0,
                          &box.y0, &box.x1, &box.y1);
  return box;
}

// Uses the same scale as RasterBox, so width and height must come from its box for the same c and
// pixelSize.
void Font::Rasterise(char32_t c, float pixelSize, std::uint8_t* out, int width, int height, int stride) const {
  float scale = stbtt_ScaleForMappingEmToPixels(&_stb->info, pixelSize);
  stbtt_MakeGlyphBitmap(&_stb->info, out, width, height, stride, scale, scale,
                        stbtt_FindGlyphIndex(&_stb->info, static_cast<int>(c)));
}

// The range check comes first because a very large char32_t would turn negative as an int; index 0
// is stb's answer for a missing glyph.
bool Font::HasGlyph(char32_t c) const {
  return c <= 0x10FFFF && stbtt_FindGlyphIndex(&_stb->info, static_cast<int>(c)) != 0;
}

Result<std::shared_ptr<const Font>> LoadFontFile(const std::string& path) {
  const std::optional<std::string> read = ReadWholeFile(path);
  if (!read) return Result<std::shared_ptr<const Font>>::Failure("The font file " + path + " could not be opened.");
  std::shared_ptr<const Font> font = Font::FromBytes(std::vector<std::uint8_t>(read->begin(), read->end()));
  if (!font)
    return Result<std::shared_ptr<const Font>>::Failure("The file " + path + " is not a font that can be read.");
  return font;
}

std::shared_ptr<const Font> DefaultFont() {
  static std::once_flag once;
  static std::shared_ptr<const Font> font;
  // A failed load counts as done too: later calls return null without reading the file or warning
  // again.
  std::call_once(once, [] {
    Result<std::shared_ptr<const Font>> loaded = LoadFontFile(kDefaultFontPath);
    if (loaded)
      font = loaded.Take();
    else
      Log::Warning(loaded.Error() + " Text is not drawn; install the fonts-dejavu-core package.");
  });
  return font;
}

}  // namespace Engine
