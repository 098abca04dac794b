#pragma once
// A TrueType font read from its bytes (stb_truetype): the metrics text is
// measured with, the same in every backend. The browser hands over the bytes
// it fetched; the desktop and headless forms read the system's copy.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace Engine {

// DejaVu Sans Bold from Debian's fonts-dejavu-core.
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class Font {
 public:
  // Nothing when the bytes are not a font that can be read.
  static std::shared_ptr<const Font> FromBytes(std::vector<std::uint8_t> bytes);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Metrics in em (multiply by the font size in pixels); y grows downwards
  // from the baseline, so the ascent is negative and the descent positive.
  float Ascent() const { return _ascent; }
  float Descent() const { return _descent; }
  float LineGap() const { return _lineGap; }
  float Advance(char32_t c) const;
  float Kerning(char32_t left, char32_t right) const;
  bool HasGlyph(char32_t c) const;

  // Where c's glyph lies when rasterised at pixelSize (em): pixels from the
  // pen on the baseline, y down, end exclusive. A glyph the font lacks is
  // its missing-glyph box.
  struct GlyphBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  GlyphBox RasterBox(char32_t c, float pixelSize) const;
  // Rasterises c's glyph at pixelSize into its box's width x height
  // coverage values at out, rows stride bytes apart.
  void Rasterise(char32_t c, float pixelSize, std::uint8_t* out, int width, int height, int stride) const;
  const std::vector<std::uint8_t>& Bytes() const { return _bytes; }

  // The character drawn for one the font lacks.
  static constexpr char32_t kReplacement = U'?';

 private:
  struct Stb;
  Font() = default;
  float RawAdvance(char32_t c) const;
  float RawKerning(char32_t left, char32_t right) const;

  std::vector<std::uint8_t> _bytes;
  std::unique_ptr<Stb> _stb;
  float _emScale = 0;  // font units to em
  float _ascent = 0, _descent = 0, _lineGap = 0;
  // Printable ASCII, looked up on every glyph of every frame, so kept ready.
  static constexpr char32_t kFirst = 32, kLast = 126;
  static constexpr std::size_t kCount = kLast - kFirst + 1;
  std::array<float, kCount> _advance{};
  std::vector<float> _kerning;  // kCount x kCount
};

// Reads a font file; on failure, one sentence that says why.
Result<std::shared_ptr<const Font>> LoadFontFile(const std::string& path);

// The game's font, read once per process; nothing (after one warning) when
// the system lacks it, and text is then not drawn.
std::shared_ptr<const Font> DefaultFont();

}  // namespace Engine
