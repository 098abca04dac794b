#include "game/gameplay/board_theme.h"

#include "game/services/c.h"
#include "game/services/g.h"
#include "game/services/profile_service.h"

namespace Gameplay {

Engine::Color BoardTheme::BackgroundColor() {
  // A current theme missing from the catalogue (an older or edited save)
  // draws with the default theme instead.
  std::string id;
  if (auto* profile = G::ProfileService(); profile && profile->CurrentTheme()) id = *profile->CurrentTheme();
  const Data::Color c = G::ThemeOrDefault(id).BackgroundColor;
  return {c.r, c.g, c.b, c.a};
}

int BoardTheme::OmcClearRows() { return C::GameConfig::OMCClearRows; }

}  // namespace Gameplay
