#pragma once
// Colours in the game's data are the engine's colours: red, green, blue and
// alpha from 0 to 1. This adds the text form the configuration files use.
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace Data {

using Color = Engine::Color;

// "#RRGGBB" (opaque) or "#RRGGBBAA", either letter case; nothing for any other text.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace Data
