#pragma once
// The glyphs of a font rasterised at one pixel size and packed into one
// bitmap (white, coverage in alpha), to be drawn as textured quads.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/draw_list.h"
#include "engine/render/font.h"

namespace Engine {

struct AtlasGlyph {
  Rect src;              // in the atlas bitmap
  float x0 = 0, y0 = 0;  // top left of the glyph's box from the pen on the baseline, pixels, y down
  float x1 = 0, y1 = 0;  // bottom right
  bool Visible() const { return src.w > 0 && src.h > 0; }
};

class GlyphAtlas {
 public:
  // Printable ASCII and the replacement character; nothing when the glyphs
  // do not fit the largest atlas.
  static std::optional<GlyphAtlas> Build(const Font& font, float pixelSize);

  float PixelSize() const { return _pixelSize; }
  const Bitmap& Pixels() const { return _pixels; }
  // The glyph of c, or of the replacement character when the atlas lacks c.
  const AtlasGlyph& Find(char32_t c) const;

 private:
  static constexpr char32_t kFirst = 32, kLast = 126;
  float _pixelSize = 0;
  Bitmap _pixels;
  std::vector<AtlasGlyph> _glyphs;  // kFirst..kLast
};

}  // namespace Engine
