/*
 * Resolves the theme anew on each call, and asks for the default when no profile or chosen theme
 * exists.
 */
#include "game/gameplay/current_theme.h"

#include "game/services/g.h"
#include "game/services/profile_service.h"

namespace Gameplay {

const Data::Theme& CurrentTheme() {
  const Vesk::ProfileService* profile = G::ProfileService();
  if (profile && profile->CurrentTheme()) return G::ThemeOrDefault(*profile->CurrentTheme());
  return G::ThemeOrDefault("");
}

}  // namespace Gameplay
