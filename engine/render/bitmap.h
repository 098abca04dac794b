#pragma once
// A picture in memory: straight (not premultiplied) RGBA, 8 bits a channel,
// rows top to bottom. Generated sprites, glyph atlases, screen captures and
// PNG files all pass through this one type.
#include <cstdint>
#include <vector>

namespace Engine {

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

static_assert(sizeof(Rgba8) == 4, "pixels are packed RGBA bytes");

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<Rgba8> pixels;  // width * height, row-major from the top

  Bitmap() = default;
  Bitmap(int w, int h, Rgba8 fill = {}) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
  bool Empty() const { return width <= 0 || height <= 0; }
  Rgba8& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  const Rgba8& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace Engine
