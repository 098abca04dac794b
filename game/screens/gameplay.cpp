#include "game/screens/gameplay.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/framework/scene_manager.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/score.h"
#include "game/screens/popups/pause.h"
#include "game/services/ad_service.h"
#include "game/services/c.h"
#include "game/services/g.h"
#include "game/services/profile_service.h"

namespace Scenes {

std::string Gameplay::SceneName() const { return C::Scenes::Gameplay; }

void Gameplay::Start() {
  // So that a video is likely ready when the one more chance is offered.
  if (Vesk::AdService* ads = G::AdService()) ads->PreloadRewardAd();
  if (Engine::Button* pause = PauseBtn.Get()) pause->OnClick.Add([this] { onPauseClick(); });
}

void Gameplay::OnBack() { onPauseClick(); }

void Gameplay::onPauseClick() {
  ::Gameplay::GameController* controller = GameController.Get();
  if (!controller) return;
  // A dead run is not saved, and the end-of-run popup that follows must not
  // open over a pause screen.
  if (controller->State().Current() == ::Gameplay::GameState::State::GAMEOVER) return;
  // Behind its start button the run is halted already and nothing of it has
  // been played: the popup adds no second halt and saves no empty board, and
  // whatever the popup answers leaves the run behind the button.
  const bool started = !(controller->StartBtn && controller->StartBtn->gameObject()->ActiveSelf());
  if (started) {
    controller->Pause();
    controller->Save();
  }
  auto data = std::make_shared<Popups::Pause::Data>();
  data->Score = Score ? Score->Current() : 0;
  Engine::Ref<::Gameplay::GameController> run(controller);
  data->OnReplay = [started] {
    if (Vesk::ProfileService* profile = G::ProfileService()) profile->ClearSavedGame();
    // An unplayed board is already a new run: it stays behind its START.
    if (Vesk::SceneManager* manager = Vesk::SceneManager::Instance())
      manager->Close(true, started ? ::Gameplay::PlayAgain : nullptr);
  };
  data->OnResume = [run, started] {
    if (Vesk::SceneManager* manager = Vesk::SceneManager::Instance()) manager->Close(true);
    if (::Gameplay::GameController* c = run.Get(); c && started) c->Resume();
  };
  if (Vesk::SceneManager* manager = Vesk::SceneManager::Instance()) manager->Popup(C::Scenes::Pause, true, data);
}

}  // namespace Scenes
