/*
 * Reads a colour one pair of hex digits at a time and gives up at the first bad one.
 */
#include "game/data/color.h"

#include <charconv>

namespace Data {
namespace {

std::optional<float> channel(std::string_view twoDigits) {
  for (char c : twoDigits) {
    bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex) return std::nullopt;  // from_chars alone would accept a sign or stop early
  }
  unsigned value = 0;
  std::from_chars(twoDigits.data(), twoDigits.data() + twoDigits.size(), value, 16);
  // Two digits reach at most 255, so "80" gives 128 / 255, about 0.502.
  return static_cast<float>(value) / 255.0f;
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text.front() != '#') return std::nullopt;
  Color color;
  float* channels[] = {&color.r, &color.g, &color.b, &color.a};
  // Seven characters stop after i = 2, leaving alpha at its default; nine reach i = 3, the pair at
  // index 7.
  for (size_t i = 0; 1 + 2 * i < text.size(); ++i) {
    std::optional<float> value = channel(text.substr(1 + 2 * i, 2));
    if (!value) return std::nullopt;
    *channels[i] = *value;
  }
  return color;
}

}  // namespace Data
