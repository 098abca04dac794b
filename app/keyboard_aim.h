#pragma once
// Keyboard play on the gameplay screen: Left and Right move the aimed column
// along the launch strip, Space or Enter shoots into it as if the pointer had
// been dragged there and released, and starts the run from behind the start
// button. Every form of the game gets it, so the runner's key requests and
// a desktop keyboard play alike.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Engine {
class World;
}
namespace Gameplay {
class GameController;
}

namespace App {

class KeyboardAim : public Engine::ComponentOf<KeyboardAim> {
 public:
  Engine::Ref<Gameplay::GameController> Controller;
  static constexpr auto SceneFields = Engine::Fields(&KeyboardAim::Controller);

  void Update() override;

 private:
  void shootInto(Gameplay::GameController& controller, int column);
};

// Adds KeyboardAim to every gameplay scene the world loads from now on.
void InstallKeyboardAim(Engine::World& world);

}  // namespace App
