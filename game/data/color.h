#pragma once
// A colour as the renderer takes it: red, green, blue and alpha from 0 to 1.
#include <optional>
#include <string_view>

namespace Data {

struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
  bool operator==(const Color&) const = default;
};

// "#RRGGBB" (opaque) or "#RRGGBBAA", either letter case; nothing for any other text.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace Data
