#pragma once
// The trigger under the board: a number at rest touching it while the game
// waits for the next shot ends the run.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace Gameplay {

class Cell;
class GameController;

class DeadZone : public Engine::ComponentOf<DeadZone> {
 public:
  Engine::Event<Cell*> OnDead;
  Engine::Ref<Gameplay::GameController> GameController;
  static constexpr auto SceneFields = Engine::Fields(&DeadZone::GameController);

  void OnTriggerEnter2D(Engine::Collider2D* other) override { onContact(other); }
  void OnTriggerStay2D(Engine::Collider2D* other) override { onContact(other); }

 private:
  void onContact(Engine::Collider2D* other);
};

}  // namespace Gameplay
