#pragma once
// The offer to continue a run saved earlier, opened when the gameplay screen
// has put the saved board back: play on, start a new run, or go to the menu.
#include <memory>

#include "engine/core/object.h"
#include "engine/core/scene_fields.h"
#include "game/framework/controller.h"
#include "game/framework/scene_animation.h"

namespace Engine {
class Button;
}

namespace Scenes::Popups {

class Continue : public Engine::ComponentOf<Continue, Vesk::Controller> {
 public:
  struct Data : Vesk::Data {
    Vesk::Action OnHome;
    Vesk::Action OnContinue;
    Vesk::Action OnReplay;
  };

  // Scene data.
  Engine::Ref<Engine::Button> PlayBtn;
  Engine::Ref<Engine::Button> HomeBtn;
  Engine::Ref<Engine::Button> ReplayBtn;

  void OnShown(Vesk::DataPtr data) override;
  void OnHidden() override;
  static constexpr auto SceneFields =
      Engine::Fields(Controller::SceneFields, &Continue::PlayBtn, &Continue::HomeBtn, &Continue::ReplayBtn);

 private:
  void onContinue();
  void onHome();
  void onReplay();
  // One answer per opening: a double tap acts once.
  void answer(const Vesk::Action& callback);

  std::shared_ptr<Data> _data;
  bool _answered = true;
};

}  // namespace Scenes::Popups
