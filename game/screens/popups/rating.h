#pragma once
// Asks the player to rate the game. "Yes" remembers the answer ("has_rated")
// before it opens the game's page in the store, then closes; "no" only
// closes. Each then runs the opener's action, if any.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene_fields.h"
#include "game/framework/controller.h"
#include "game/framework/data.h"

namespace Engine {
class Button;
}

namespace Scenes::Popups {

class Rating : public Engine::ComponentOf<Rating, Vesk::Controller> {
 public:
  struct Data : Vesk::Data {
    std::function<void()> OnNo;
    std::function<void()> OnYes;
  };

  // Scene data.
  Engine::Ref<Engine::Button> YesBtn;
  Engine::Ref<Engine::Button> NoBtn;
  static constexpr auto SceneFields = Engine::Fields(Controller::SceneFields, &Rating::YesBtn, &Rating::NoBtn);

  // Every game over the player sees counts while the game is unrated; every
  // third one is the time to ask. True when this one is; nothing is counted
  // once the player has agreed.
  static bool CountGameOver();
  // The store app's link to the game's page.
  static std::string StoreLink();

  void OnShown(Vesk::DataPtr data) override;
  void OnHidden() override;

 private:
  void onYes();
  void onNo();

  std::shared_ptr<Data> _data;
};

}  // namespace Scenes::Popups
