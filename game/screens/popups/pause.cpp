/*
 * Shows the score and connects the buttons on each opening, then lets one of resume, replay or
 * home end the popup. Resume and replay run the opener's callbacks, which do the closing, while
 * home changes the scene itself. The leaderboard leaves the popup open.
 */
#include "game/screens/popups/pause.h"

#include <string>

#include "engine/ui/graphic.h"
#include "game/framework/scene_manager.h"
#include "game/screens/popups/popup_buttons.h"
#include "game/services/c.h"
#include "game/services/g.h"
#include "game/services/leaderboard_service.h"

namespace Scenes::Popups {

void Pause::OnShown(Vesk::DataPtr data) {
  _data = Vesk::As<Data>(data);
  _left = false;
  if (Engine::Label* score = ScoreText.Get()) score->Text = std::to_string(_data ? _data->Score : 0);
  Connect(ResumeBtn, [this] { onCloseClick(); });
  Connect(HomeBtn, [this] { onHomeClick(); });
  Connect(ReplayBtn, [this] { onReplayClick(); });
  Connect(LeaderboardBtn, [this] { onLeaderboardClick(); });
}

// True only for the first call after OnShown. On a double tap of replay the second call gets
// false, so the interstitial step and OnReplay run once.
bool Pause::leave() {
  if (_left) return false;
  _left = true;
  return true;
}

void Pause::onCloseClick() {
  if (!leave()) return;
  if (_data && _data->OnResume) _data->OnResume();
}

void Pause::OnBack() { onCloseClick(); }

void Pause::onReplayClick() {
  if (!leave()) return;
  InterstitialStep();
  if (_data && _data->OnReplay) _data->OnReplay();
}

void Pause::onHomeClick() {
  if (!leave()) return;
  InterstitialStep();
  // The run stays saved, so the next gameplay screen offers to continue it.
  if (Vesk::SceneManager* manager = Vesk::SceneManager::Instance()) manager->Scene(C::Scenes::Menu);
}

void Pause::onLeaderboardClick() {
  if (Vesk::LeaderboardService* leaderboard = G::Leaderboard())
    leaderboard->ShowLeaderboard(G::Config().AndroidLeaderboardId);
}

// Undoes the connections made in OnShown, so a button added there belongs in this list too.
void Pause::OnHidden() {
  for (auto* button : {&ResumeBtn, &HomeBtn, &ReplayBtn, &LeaderboardBtn}) Disconnect(*button);
}

}  // namespace Scenes::Popups
