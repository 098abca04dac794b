#include "game/gameplay/number_look.h"

namespace Gameplay {
namespace {
Engine::Color Hex(unsigned rgb) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1};
}

const NumberPalette& BuiltIn() {
  static const NumberPalette palette{
      {Hex(0xF4C542), Hex(0xF28C38), Hex(0xE8574A), Hex(0xD6336C), Hex(0x9C36B5), Hex(0x5F3DC4), Hex(0x1C7ED6),
       Hex(0x0CA678), Hex(0x37B24D)},
      {"cell_round"},
      {Hex(0x3B2F10), Hex(0xFFFFFF)}};
  return palette;
}

std::function<const NumberPalette*()>& Source() {
  static std::function<const NumberPalette*()> source;
  return source;
}

template <class T>
const T& Pick(const std::vector<T>& list, int value) {
  return list[static_cast<size_t>(LadderIndex(value)) % list.size()];
}
}  // namespace

int LadderIndex(int value) {
  int k = 0;
  for (int v = 2; v <= 512; v <<= 1, ++k)
    if (v == value) return k;
  return 0;
}

void NumberLook::SetSource(std::function<const NumberPalette*()> source) { Source() = std::move(source); }

const NumberPalette& NumberLook::Current() {
  if (Source())
    if (const NumberPalette* p = Source()(); p && !p->Colors.empty() && !p->Sprites.empty() && !p->TextColors.empty())
      return *p;
  return BuiltIn();
}

Engine::Color NumberLook::ColorFor(int value) { return Pick(Current().Colors, value); }
const std::string& NumberLook::SpriteFor(int value) { return Pick(Current().Sprites, value); }
Engine::Color NumberLook::TextColorFor(int value) { return Pick(Current().TextColors, value); }

}  // namespace Gameplay
