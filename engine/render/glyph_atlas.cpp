#include "engine/render/glyph_atlas.h"

#include <algorithm>

namespace Engine {
namespace {
constexpr int kLargestAtlas = 4096;
// Empty space around each glyph, so bilinear sampling at its edge reads
// transparent texels of its own.
constexpr int kPadding = 1;

int PowerOfTwoAtLeast(float v) {
  int n = 64;
  while (n < kLargestAtlas && static_cast<float>(n) < v) n *= 2;
  return n;
}
}  // namespace

GlyphAtlas::GlyphAtlas(const Font& font, float pixelSize) : _font(font), _pixelSize(pixelSize) {
  // Wide enough for about eight glyphs a shelf; one shelf tall to start.
  int width = PowerOfTwoAtLeast(pixelSize * 8);
  int height = PowerOfTwoAtLeast(pixelSize * 1.5f + 2 * kPadding);
  _pixels = std::make_shared<Coverage>(width, std::min(height, width));
  _shelfY = _shelfX = kPadding;
}

bool GlyphAtlas::place(int width, int height, int& x, int& y) {
  const int atlasWidth = _pixels->width;
  if (width + 2 * kPadding > atlasWidth) return false;
  if (_shelfX + width + kPadding > atlasWidth) {  // a new shelf under this one
    _shelfY += _shelfHeight + kPadding;
    _shelfX = kPadding;
    _shelfHeight = 0;
  }
  int bottom = _shelfY + height + kPadding;
  if (bottom > _pixels->height) {
    int grown = _pixels->height;
    while (grown < bottom && grown < kLargestAtlas) grown *= 2;
    if (grown < bottom) return false;
    // Rows are appended: everything placed stays where it is.
    _pixels->values.resize(static_cast<std::size_t>(atlasWidth) * grown, 0);
    _pixels->height = grown;
  }
  x = _shelfX;
  y = _shelfY;
  _shelfX += width + kPadding;
  _shelfHeight = std::max(_shelfHeight, height);
  return true;
}

const AtlasGlyph& GlyphAtlas::Find(char32_t c) {
  if (c < kFirst || c > kLast) c = Font::kReplacement;
  const std::size_t i = c - kFirst;
  AtlasGlyph& g = _glyphs[i];
  if (_made[i]) return g;
  _made[i] = true;
  Font::GlyphBox box = _font.RasterBox(c, _pixelSize);
  int width = box.x1 - box.x0, height = box.y1 - box.y0;
  g.x0 = static_cast<float>(box.x0);
  g.y0 = static_cast<float>(box.y0);
  g.x1 = static_cast<float>(box.x0 + width);
  g.y1 = static_cast<float>(box.y0 + height);
  int x = 0, y = 0;
  if (width <= 0 || height <= 0 || !place(width, height, x, y)) return g;  // blank, or too large: drawn as nothing
  _font.Rasterise(c, _pixelSize, _pixels->values.data() + static_cast<std::size_t>(y) * _pixels->width + x, width,
                  height, _pixels->width);
  g.src = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
  ++_placed;
  _changed = true;
  return g;
}

bool GlyphAtlas::TakeChanges() {
  bool changed = _changed;
  _changed = false;
  return changed;
}

}  // namespace Engine
