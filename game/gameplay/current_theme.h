#pragma once
// The theme the board and its numbers are drawn with: the profile's current
// theme, or the default one when the profile names a theme the catalogue
// does not have (an older or edited save).
#include "game/data/theme.h"

namespace Gameplay {

const Data::Theme& CurrentTheme();

}  // namespace Gameplay
