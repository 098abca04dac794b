#include "app/keyboard_aim.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/grid.h"
#include "game/gameplay/input_controller.h"
#include "game/gameplay/shoot_panel.h"

namespace App {

void KeyboardAim::Update() {
  Gameplay::GameController* gc = Controller.Get();
  if (!gc || !gc->Grid || !gc->ShootPanel) return;
  const Engine::Input& input = world().GetInput();
  int step = (input.GetKeyDown(Engine::Key::Right) ? 1 : 0) - (input.GetKeyDown(Engine::Key::Left) ? 1 : 0);
  bool shoot = input.GetKeyDown(Engine::Key::Space) || input.GetKeyDown(Engine::Key::Enter);
  if (shoot && gc->StartBtn && gc->StartBtn->IsActiveAndEnabled()) {
    // As a tap does: every click handler of the button hears it, its click
    // sound among them.
    for (Engine::Component* c : gc->StartBtn->gameObject()->GetComponents<Engine::Component>())
      if (auto* handler = dynamic_cast<Engine::PointerClickHandler*>(c)) handler->OnPointerClick();
    return;
  }
  if (gc->State().Current() != Gameplay::GameState::State::PLAYING) return;
  // The strip shows the aimed column; a drag or a new number moves it too.
  int last = gc->Grid->Size().x - 1;
  int column = std::clamp(gc->ShootPanel->CurrentIndex() + step, 0, last);
  if (step != 0) gc->ShootPanel->UpdateIndex(column, gc->CurrentNumber());
  if (shoot) shootInto(*gc, column);
}

void KeyboardAim::shootInto(Gameplay::GameController& gc, int column) {
  Gameplay::Grid& grid = *gc.Grid;
  Engine::Vector2 local = grid.GetCellPosition(0, column);
  Engine::GameObject* numbers = grid.NumberCellsRoot.Get();
  Engine::Vector3 at =
      numbers ? numbers->transform().TransformPoint({local.x, local.y, 0}) : Engine::Vector3{local.x, local.y, 0};
  // As a tap on that column does: through the input controller the aim listens to.
  if (Gameplay::InputController* touch = gc.InputController.Get()) {
    touch->OnTouchBegan.Invoke(at);
    touch->OnTouchEnded.Invoke(at);
  }
}

void InstallKeyboardAim(Engine::World& world) {
  world.SceneLoaded.Add([&world](const std::string&) {
    auto* gc = world.FindObjectOfType<Gameplay::GameController>();
    if (!gc || gc->gameObject()->GetComponent<KeyboardAim>()) return;
    // On the controller's own object, so the scene keeps its objects as built.
    gc->gameObject()->AddComponent<KeyboardAim>()->Controller = gc;
  });
}

}  // namespace App
