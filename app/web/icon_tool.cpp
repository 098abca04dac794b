// Draws the app's icon at build time: a rounded tile with a number on it, as
// the board's tiles look, written as a PNG. A host program the browser build runs.
// Usage: icon_tool SIZE TEXT FONT.ttf OUT.png
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/render/png.h"

namespace {

constexpr Engine::Rgba8 kTile{247, 129, 84, 255};  // the classic theme's 4
constexpr Engine::Rgba8 kDigits{255, 255, 255, 255};

// Straight-alpha "over": colour c with coverage 0..1 on top of what is there.
void Blend(Engine::Rgba8& dst, Engine::Rgba8 c, float coverage) {
  const float a = coverage * c.a / 255.0f;
  const float out = a + dst.a / 255.0f * (1 - a);
  if (out <= 0) return;
  auto mix = [&](std::uint8_t s, std::uint8_t d) {
    return static_cast<std::uint8_t>(std::lround((s * a + d * (dst.a / 255.0f) * (1 - a)) / out));
  };
  dst = {mix(c.r, dst.r), mix(c.g, dst.g), mix(c.b, dst.b), static_cast<std::uint8_t>(std::lround(out * 255))};
}

// The share of the pixel (x, y) inside a rounded square, sampled 4 x 4.
float RoundedCoverage(int x, int y, float left, float right, float radius) {
  int inside = 0;
  for (int sy = 0; sy < 4; ++sy)
    for (int sx = 0; sx < 4; ++sx) {
      const float px = x + (sx + 0.5f) / 4, py = y + (sy + 0.5f) / 4;
      const float cx = std::clamp(px, left + radius, right - radius);
      const float cy = std::clamp(py, left + radius, right - radius);
      inside += (px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius;
    }
  return inside / 16.0f;
}

bool DrawText(Engine::Bitmap& icon, const std::vector<unsigned char>& font, const std::string& text) {
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0))) return false;
  const float scale = stbtt_ScaleForPixelHeight(&info, icon.height * 0.5f);
  int width = 0, ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  for (char c : text) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, c, &advance, &bearing);
    width += static_cast<int>(std::lround(advance * scale));
  }
  // Digits stand on the baseline with no descent: centre the cap height.
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBox(&info, '0', &x0, &y0, &x1, &y1);
  const float capHeight = y1 * scale;
  int penX = (icon.width - width) / 2;
  const int baseline = static_cast<int>(std::lround((icon.height + capHeight) / 2));
  for (char c : text) {
    int w = 0, h = 0, offX = 0, offY = 0;
    unsigned char* glyph = stbtt_GetCodepointBitmap(&info, scale, scale, c, &w, &h, &offX, &offY);
    for (int gy = 0; gy < h; ++gy)
      for (int gx = 0; gx < w; ++gx) {
        const int x = penX + offX + gx, y = baseline + offY + gy;
        if (x >= 0 && y >= 0 && x < icon.width && y < icon.height)
          Blend(icon.At(x, y), kDigits, glyph[gy * w + gx] / 255.0f);
      }
    stbtt_FreeBitmap(glyph, nullptr);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, c, &advance, &bearing);
    penX += static_cast<int>(std::lround(advance * scale));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: icon_tool SIZE TEXT FONT.ttf OUT.png\n");
    return 2;
  }
  const int size = std::atoi(argv[1]);
  if (size < 16 || size > 4096) {
    std::fprintf(stderr, "icon_tool: the size must be from 16 to 4096 pixels.\n");
    return 2;
  }
  std::ifstream in(argv[3], std::ios::binary);
  std::vector<unsigned char> font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (font.empty()) {
    std::fprintf(stderr, "icon_tool: could not read the font %s.\n", argv[3]);
    return 1;
  }

  Engine::Bitmap icon(size, size);
  // A margin so launchers that cut a circle or a squircle keep the whole tile.
  const float left = size * 0.06f, right = size * 0.94f, radius = size * 0.18f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) Blend(icon.At(x, y), kTile, RoundedCoverage(x, y, left, right, radius));
  if (!DrawText(icon, font, argv[2])) {
    std::fprintf(stderr, "icon_tool: %s is not a font stb_truetype can read.\n", argv[3]);
    return 1;
  }
  std::string error;
  if (!Engine::WritePng(icon, argv[4], &error)) {
    std::fprintf(stderr, "icon_tool: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
