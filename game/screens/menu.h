#pragma once
// The menu screen, for now its play button, which starts a run on the gameplay
// screen, and the one sign-in to the games services a process asks for.
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/framework/controller.h"

namespace Engine {
class Button;
}

namespace Scenes {

class Menu : public Engine::ComponentOf<Menu, Vesk::Controller> {
 public:
  // Scene data.
  Engine::Ref<Engine::Button> PlayBtn;
  static constexpr auto SceneFields = Engine::Fields(Vesk::Controller::SceneFields, &Menu::PlayBtn);

  std::string SceneName() const override;
  void Start() override;
  void OnShown(Vesk::DataPtr data) override;
  void OnHidden() override;

 private:
  void onPlayClick();
  Engine::SubscriptionId _playClick = 0;
};

}  // namespace Scenes
