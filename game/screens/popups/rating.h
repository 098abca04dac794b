#pragma once
// Asks the player to rate the game. "Yes" remembers the answer ("has_rated")
// before it opens the game's page in the store, then closes; "no" only
// closes. Each then runs the opener's action, if any.
#include <string>

#include "engine/core/component.h"
#include "game/screens/popups/yes_no_popup.h"

namespace Scenes::Popups {

class Rating : public Engine::ComponentOf<Rating, YesNoPopup> {
 public:
  // Every game over the player sees counts while the game is unrated; every
  // third one is the time to ask. True when this one is; nothing is counted
  // once the player has agreed.
  static bool CountGameOver();
  // The store app's link to the game's page.
  static std::string StoreLink();

 protected:
  void onYes() override;
  void onNo() override;
};

}  // namespace Scenes::Popups
