#pragma once
// The gameplay screen: the run's controller and score, and the pause button,
// which halts and saves the run and opens the pause popup.
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene_fields.h"
#include "game/framework/controller.h"

namespace Engine {
class Button;
}

namespace Gameplay {
class GameController;
class Score;
}  // namespace Gameplay

namespace Scenes {

class Gameplay : public Engine::ComponentOf<Gameplay, Vesk::Controller> {
 public:
  // Scene data.
  Engine::Ref<Engine::Button> PauseBtn;
  Engine::Ref<::Gameplay::GameController> GameController;
  Engine::Ref<::Gameplay::Score> Score;

  std::string SceneName() const override;
  void Start() override;
  // During a run, as the pause button.
  void OnBack() override;
  static constexpr auto SceneFields =
      Engine::Fields(Controller::SceneFields, &Gameplay::PauseBtn, &Gameplay::GameController, &Gameplay::Score);

 private:
  void onPauseClick();
};

}  // namespace Scenes
