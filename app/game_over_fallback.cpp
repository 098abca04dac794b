/*
 * Ends a run when the dead zone reports a number and starts the next one after a pause. A
 * scene-load hook builds the banner; the component's Start then listens to the dead zone, onDead
 * freezes the run and shows the score, and Update waits for the deadline before it calls Replay.
 * The showing flag links the last two, so one ending leads to one replay.
 */
#include "app/game_over_fallback.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/gameplay/dead_zone.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/grid.h"
#include "game/gameplay/input_controller.h"
#include "game/gameplay/score.h"

namespace App {

using State = Gameplay::GameState::State;

void GameOverFallback::Start() {
  if (Banner) Banner->SetActive(false);
  Gameplay::GameController* gc = Controller.Get();
  if (gc && gc->DeadZone) gc->DeadZone->OnDead.Add([this](Gameplay::Cell* cell) { onDead(cell); });
}

void GameOverFallback::onDead(Gameplay::Cell*) {
  Gameplay::GameController* gc = Controller.Get();
  // Further reports while the banner is up, or once the state is GAMEOVER already, are dropped, so
  // they cannot push the deadline back.
  if (!gc || _showing || gc->State().Current() == State::GAMEOVER) return;
  gc->State().ReplaceState(State::GAMEOVER);
  if (gc->Grid) gc->Grid->SetEnable(false);
  if (gc->InputController) gc->InputController->SetEnable(false);
  world().Time().SetTimeScale(0);
  if (ScoreLabel) ScoreLabel->Text = std::to_string(gc->Score ? gc->Score->Current() : 0);
  if (Banner) Banner->SetActive(true);
  _showing = true;
  // Real time, because the time scale was just set to 0 and a deadline on the game clock would not
  // come. A run ended at real time 10 is replayed by the first Update at 12 or later.
  _until = world().Time().RealTime() + kShowSeconds;
}

void GameOverFallback::Update() {
  if (!_showing || world().Time().RealTime() < _until) return;
  _showing = false;
  if (Banner) Banner->SetActive(false);
  // The new run sets the clock going again and turns the board and input on.
  if (Gameplay::GameController* gc = Controller.Get()) gc->Replay();
}

namespace {
Engine::Label* AddLabel(Engine::World& w, Engine::GameObject* parent, const char* name, const std::string& text,
                        float size, float y) {
  Engine::GameObject* o = w.CreateObject(name, parent);
  auto* rect = o->AddComponent<Engine::UIRect>();
  rect->SizeDelta = {1000, size * 1.4f};
  rect->AnchoredPosition = {0, y};
  auto* label = o->AddComponent<Engine::Label>();
  label->Text = text;
  label->FontSize = size;
  return label;
}

void Build(Engine::World& w, Gameplay::GameController& gc) {
  Engine::GameObject* canvasObject = w.CreateObject("GameOverCanvas");
  // Over the rest of the interface.
  canvasObject->AddComponent<Engine::Canvas>()->SortingOrder = 100;
  canvasObject->AddComponent<Engine::UIRect>()->Fill();
  Engine::GameObject* banner = w.CreateObject("GameOverBanner", canvasObject);
  banner->AddComponent<Engine::UIRect>()->Fill();
  auto* shade = banner->AddComponent<Engine::Image>();
  shade->Tint = {0, 0, 0, 0.6f};
  AddLabel(w, banner, "GameOverTitle", GameOverFallback::kTitle, 120, 90);
  Engine::Label* score = AddLabel(w, banner, "GameOverScore", "0", 96, -70);
  auto* fallback = canvasObject->AddComponent<GameOverFallback>();
  fallback->Controller = &gc;
  fallback->Banner = banner;
  fallback->ScoreLabel = score;
}
}  // namespace

void InstallGameOverFallback(Engine::World& world) {
  world.SceneLoaded.Add([&world](const std::string&) {
    auto* gc = world.FindObjectOfType<Gameplay::GameController>();
    // A scene without a controller gets nothing, and one that already has a fallback gets no
    // second listener on its dead zone.
    if (gc && !world.FindObjectOfType<GameOverFallback>()) Build(world, *gc);
  });
}

}  // namespace App
