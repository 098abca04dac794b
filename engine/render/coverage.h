#pragma once
// A one-channel picture: how much of each pixel a shape covers, 0 to 255,
// drawn as white with that alpha. Glyph atlases are kept so, a quarter of
// the memory of RGBA.
#include <cstdint>
#include <vector>

#include "engine/render/bitmap.h"

namespace Engine {

struct Coverage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> values;  // width * height, row-major from the top

  Coverage() = default;
  Coverage(int w, int h) : width(w), height(h), values(static_cast<std::size_t>(w) * h, 0) {}
  bool Empty() const { return width <= 0 || height <= 0; }
  std::uint8_t At(int x, int y) const { return values[static_cast<std::size_t>(y) * width + x]; }

  // The same picture as RGBA, for backends whose textures are all RGBA.
  Bitmap ToBitmap() const {
    Bitmap out(width, height);
    for (std::size_t i = 0; i < values.size(); ++i) out.pixels[i] = {255, 255, 255, values[i]};
    return out;
  }
};

}  // namespace Engine
