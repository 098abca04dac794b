/*
 * Turns a bot's choices into pointer events for the headless backend and runs the frames in which
 * the game takes them in. Positions are read from the live scene at each call, since elements and
 * the board can move. Tapping by name first checks that the tap would reach its target and do
 * something.
 */
#include "app/autoplay/pointer_taps.h"

#include "app/game_app.h"
#include "app/runner/runner_run.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_dispatcher.h"
#include "engine/ui/ui_rect.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/grid.h"

namespace App {

// Moves the game on by two frames, so what a caller read from the scene before may no longer hold.
void Tap(GameApp& app, Engine::Vector2 screen) {
  Engine::HeadlessBackend* backend = app.Headless();
  if (!backend) return;
  backend->Push(Engine::PlatformEvent::PointerDown(0, screen));
  app.RunFrames(1);
  backend->Push(Engine::PlatformEvent::PointerUp(0, screen));
  app.RunFrames(1);
}

bool TapNamed(GameApp& app, const std::string& name) {
  Engine::UIRect* rect = FindClickTarget(app.World(), name);
  if (!rect) return false;
  // A popup connects its buttons once fully shown: pressed before then, one does nothing.
  if (auto* button = rect->gameObject()->GetComponent<Engine::Button>())
    if (!button->Interactable || !button->OnClick.HasSubscribers()) return false;
  Engine::Vector2 centre = rect->GetScreenRect().Center();
  std::vector<Engine::Graphic*> hits = app.World().Ui().RaycastAll(centre);
  if (hits.empty()) return false;
  // Climbs from the front hit: a label inside the button leads up to rect and the tap goes ahead,
  // while a hit outside it runs out of parents and the tap is refused.
  for (const Engine::GameObject* o = hits.front()->gameObject(); o != rect->gameObject(); o = o->Parent())
    if (!o) return false;
  Tap(app, centre);
  return true;
}

Engine::Vector2 ColumnScreenPoint(GameApp& app, const Gameplay::GameController& controller, int column) {
  const Gameplay::Grid* grid = controller.Grid.Get();
  Engine::Camera* camera = app.World().MainCamera();
  if (!grid || !camera) return {0, 0};
  // Row 0 serves only to find the column's x; the height comes from the middle of the board below.
  Engine::Vector2 local = grid->GetCellPosition(0, column);
  Engine::GameObject* numbers = grid->NumberCellsRoot.Get();
  Engine::Vector3 top = numbers ? numbers->transform().TransformPoint({local.x, local.y, 0}) : Engine::Vector3(local);
  // Level with the middle of the board, where the finger is always over it.
  Engine::Vector3 middle = grid->Mask ? grid->Mask->transform().Position() : grid->transform().Position();
  Engine::Vector3 s = camera->WorldToScreenPoint({top.x, middle.y, 0});
  return {s.x, s.y};
}

}  // namespace App
