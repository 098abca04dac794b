#pragma once
// The glyphs of a font at one pixel size, packed into one coverage bitmap
// (one channel: white, coverage in alpha) to be drawn as textured quads.
// A glyph is rasterised the first time it is asked for, so an atlas holds
// the glyphs its text uses and a new size costs a few glyphs, not a whole
// character set. The bitmap grows downwards as shelves fill; glyphs already
// placed keep their place.
#include <array>
#include <memory>

#include "engine/backend/draw_list.h"
#include "engine/render/coverage.h"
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
  // The font must outlive the atlas.
  GlyphAtlas(const Font& font, float pixelSize);

  float PixelSize() const { return _pixelSize; }
  // The bitmap, shared with the textures made from it: it changes only in
  // Find, and Changed says when.
  const std::shared_ptr<const Coverage> Pixels() const { return _pixels; }
  // The glyph of c (printable ASCII; anything else is the replacement
  // character), rasterised now when it is new. A glyph too large for the
  // largest atlas is drawn as nothing.
  const AtlasGlyph& Find(char32_t c);
  // Whether glyphs were added since the last call; clears the mark.
  bool TakeChanges();
  int GlyphCount() const { return _placed; }

 private:
  static constexpr char32_t kFirst = 32, kLast = 126;
  bool place(int width, int height, int& x, int& y);

  const Font& _font;
  float _pixelSize = 0;
  std::shared_ptr<Coverage> _pixels;
  std::array<AtlasGlyph, kLast - kFirst + 1> _glyphs{};
  std::array<bool, kLast - kFirst + 1> _made{};
  int _placed = 0;
  // The shelf being filled: its top, its height so far, the next free x.
  int _shelfY = 0, _shelfHeight = 0, _shelfX = 0;
  bool _changed = false;
};

}  // namespace Engine
