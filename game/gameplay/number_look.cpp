#include "game/gameplay/number_look.h"

#include "game/services/g.h"
#include "game/services/profile_service.h"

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

namespace {
Engine::Color ToEngine(const Data::Color& c) { return {c.r, c.g, c.b, c.a}; }

// The current theme's lists, converted once per theme.
const NumberPalette* FromCurrentTheme() {
  static const Data::Theme* cachedTheme = nullptr;
  static std::string cachedId;
  static NumberPalette cached;
  std::string id;
  if (auto* profile = G::ProfileService(); profile && profile->CurrentTheme()) id = *profile->CurrentTheme();
  const Data::Theme& theme = G::ThemeOrDefault(id);
  if (&theme != cachedTheme || theme.Id != cachedId) {
    cachedTheme = &theme;
    cachedId = theme.Id;
    cached = {};
    for (const auto& c : theme.Colors) cached.Colors.push_back(ToEngine(c));
    for (const auto& s : theme.Sprites) cached.Sprites.push_back(s);
    for (const auto& c : theme.TextColors) cached.TextColors.push_back(ToEngine(c));
  }
  return &cached;
}

bool Usable(const NumberPalette* p) { return p && !p->Colors.empty() && !p->Sprites.empty() && !p->TextColors.empty(); }
}  // namespace

const NumberPalette& NumberLook::Current() {
  const NumberPalette* p = Source() ? Source()() : FromCurrentTheme();
  return Usable(p) ? *p : BuiltIn();
}

Engine::Color NumberLook::ColorFor(int value) { return Pick(Current().Colors, value); }
const std::string& NumberLook::SpriteFor(int value) { return Pick(Current().Sprites, value); }
Engine::Color NumberLook::TextColorFor(int value) { return Pick(Current().TextColors, value); }

}  // namespace Gameplay
