#pragma once
// The authored theme catalogue.
#include <string>
#include <vector>

#include "game/data/theme.h"

namespace Vesk {

struct ThemeConfig {
  std::string Default;                // the theme a new player owns and uses
  std::vector<::Data::Theme> Themes;  // in shop order
  bool operator==(const ThemeConfig&) const = default;
};

}  // namespace Vesk
