#pragma once
// How text is measured and laid out, from the font's metrics alone, so every
// backend places the same glyphs at the same spots. Lines break at '\n';
// characters the glyph set lacks are laid out as the replacement.
#include <cstdint>
#include <string_view>

#include "engine/backend/draw_list.h"
#include "engine/core/math.h"
#include "engine/render/font.h"

namespace Engine {

enum class TextAlignment : std::uint8_t { Left, Center, Right };

// What a caller drawing the same text frame after frame (a label) keeps of
// its last layout in the text system: while the text, style and box are
// unchanged it is drawn again without being looked up. Only the text system
// reads it.
class RememberedLayout {
  friend class TextSystem;
  const void* _owner = nullptr;
  std::uint64_t _generation = 0;
  void* _layout = nullptr;
};

struct TextBlockSize {
  float width = 0;   // the widest line's advance
  float height = 0;  // from the first line's ascent to the last line's descent
  int lines = 0;
};

// The next code point of UTF-8 text from byte i (moved past it); bytes
// that are not UTF-8 read as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& i);
// The character laid out for c: printable ASCII as it is, a tab as a space,
// anything else as the font's replacement.
char32_t LaidOutCharacter(char32_t c);

TextBlockSize MeasureText(const Font& font, std::string_view text, float pixelSize);

// The size to draw at: pixelSize, or less when the text would not fit in
// box at it. A side of the box of 0 or less does not limit.
float FitTextSize(const Font& font, std::string_view text, float pixelSize, Vector2 box);

// Calls glyph(c, penX, baselineY) for every character laid in box (pixels,
// origin top left): lines aligned across the box, the block centred
// vertically in it.
template <class Glyph>
void LayoutText(const Font& font, std::string_view text, float pixelSize, Rect box, TextAlignment align, Glyph&& glyph);

// ---------------------------------------------------------------- details

namespace TextDetail {
// The advance of the line starting at byte `from`, and where it ends.
float LineWidth(const Font& font, std::string_view text, std::size_t from, std::size_t& end);
}  // namespace TextDetail

template <class Glyph>
void LayoutText(const Font& font, std::string_view text, float pixelSize, Rect box, TextAlignment align,
                Glyph&& glyph) {
  TextBlockSize block = MeasureText(font, text, pixelSize);
  float lineAdvance = (font.Descent() - font.Ascent() + font.LineGap()) * pixelSize;
  float baseline = box.y + (box.h - block.height) * 0.5f - font.Ascent() * pixelSize;
  std::size_t i = 0;
  while (i <= text.size()) {
    std::size_t end = 0;
    float width = TextDetail::LineWidth(font, text, i, end) * pixelSize;
    float pen = box.x;
    if (align == TextAlignment::Center) pen += (box.w - width) * 0.5f;
    if (align == TextAlignment::Right) pen += box.w - width;
    char32_t previous = 0;
    while (i < end) {
      char32_t c = LaidOutCharacter(NextCodePoint(text, i));
      if (previous) pen += font.Kerning(previous, c) * pixelSize;
      glyph(c, pen, baseline);
      pen += font.Advance(c) * pixelSize;
      previous = c;
    }
    i = end + 1;  // past the line break
    baseline += lineAdvance;
  }
}

}  // namespace Engine
