#include "game/screens/menu.h"

#include "engine/ui/button.h"
#include "game/framework/scene_manager.h"
#include "game/services/c.h"
#include "game/services/g.h"
#include "game/services/leaderboard_service.h"

namespace Scenes {

std::string Menu::SceneName() const { return C::Scenes::Menu; }

void Menu::Start() {
  // Once a process: a player who declines is asked again at the next start.
  Vesk::LeaderboardService* leaderboard = G::Leaderboard();
  if (!leaderboard || leaderboard->IsAuthenticated() || leaderboard->HasChecked) return;
  leaderboard->HasChecked = true;
  leaderboard->Authenticate([](bool) {});
}

void Menu::OnShown(Vesk::DataPtr /*data*/) {
  if (Engine::Button* play = PlayBtn.Get()) _playClick = play->OnClick.Add([this] { onPlayClick(); });
}

void Menu::OnHidden() {
  if (Engine::Button* play = PlayBtn.Get()) play->OnClick.Remove(_playClick);
  _playClick = 0;
}

void Menu::onPlayClick() {
  if (Vesk::SceneManager* manager = Vesk::SceneManager::Instance()) manager->Scene(C::Scenes::Gameplay);
}

}  // namespace Scenes
