#include "engine/render/banded_picture.h"

#include <algorithm>
#include <utility>

namespace Engine {

BandedPicture::BandedPicture(DrawList list, const TextureStore& textures) : _list(std::move(list)) {
  // Room for every row, but no row yet: the pages of a screen of pixels are
  // touched a band at a time, not all in the frame the picture is taken.
  _pixels.width = std::max(0, _list.size.x);
  _pixels.height = std::max(0, _list.size.y);
  _pixels.pixels.reserve(static_cast<std::size_t>(_pixels.width) * _pixels.height);
  for (const DrawCommand& c : _list.commands) {
    if (c.texture == kNoTexture || _textures.Find(c.texture)) continue;
    const StoredTexture* t = textures.Find(c.texture);
    if (!t) continue;
    if (t->coverage) {
      _textures.PutCoverage(c.texture, t->coverage, t->sampling);
    } else {
      _textures.Put(c.texture, t->pixels, t->sampling);
    }
  }
}

bool BandedPicture::DrawRows(int rows) {
  if (Done()) return true;
  const int end = std::min(Height(), _next + std::max(1, rows));
  _pixels.pixels.resize(static_cast<std::size_t>(end) * _pixels.width);
  _renderer.ExecuteRows(_list, _pixels, _next, end);
  _next = end;
  return Done();
}

Bitmap BandedPicture::Take() {
  Finish();
  _list = {};
  _textures = {};
  Bitmap out = std::move(_pixels);
  _pixels = {};
  _next = 0;
  return out;
}

}  // namespace Engine
