/*
 * Decodes UTF-8, maps it to the characters that can be drawn, and sums advances and kerning into
 * line widths. Measuring and fitting both rest on that one line walk, in units of the font size.
 */
#include "engine/render/text_layout.h"

#include <algorithm>

namespace Engine {

char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  constexpr char32_t kBad = 0xFFFD;
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char b = byte(i++);
  if (b < 0x80) return b;
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0 || b > 0xF4) return kBad;
  // Keeps the lead byte's payload bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
  char32_t c = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so the next call starts with it.
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return kBad;
    c = c << 6 | (byte(i++) & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms (C0 80), surrogates and values past the Unicode range.
  if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kBad;
  return c;
}

char32_t LaidOutCharacter(char32_t c) {
  if (c == U'\t') return U' ';
  return c >= 32 && c <= 126 ? c : Font::kReplacement;
}

namespace TextDetail {
float LineWidth(const Font& font, std::string_view text, std::size_t from, std::size_t& end) {
  end = std::min(text.find('\n', from), text.size());
  float width = 0;
  char32_t previous = 0;
  for (std::size_t i = from; i < end;) {
    char32_t c = LaidOutCharacter(NextCodePoint(text, i));
    if (previous) width += font.Kerning(previous, c);
    width += font.Advance(c);
    previous = c;
  }
  return width;
}
}  // namespace TextDetail

TextBlockSize MeasureText(const Font& font, std::string_view text, float pixelSize) {
  TextBlockSize size;
  float widest = 0;
  // Inclusive, so empty text counts as one line and a final '\n' adds an empty one.
  for (std::size_t i = 0; i <= text.size();) {
    std::size_t end = 0;
    widest = std::max(widest, TextDetail::LineWidth(font, text, i, end));
    ++size.lines;
    i = end + 1;
  }
  float em = (font.Descent() - font.Ascent()) + (font.Descent() - font.Ascent() + font.LineGap()) * (size.lines - 1);
  size.width = widest * pixelSize;
  size.height = em * pixelSize;
  return size;
}

float FitTextSize(const Font& font, std::string_view text, float pixelSize, Vector2 box) {
  if (!(pixelSize > 0)) return 0;
  // Widths scale linearly: 8 at size 1 in a box 100 wide allows 12.5.
  TextBlockSize unit = MeasureText(font, text, 1);
  float fit = pixelSize;
  if (box.x > 0 && unit.width > 0) fit = std::min(fit, box.x / unit.width);
  if (box.y > 0 && unit.height > 0) fit = std::min(fit, box.y / unit.height);
  return fit;
}

}  // namespace Engine
