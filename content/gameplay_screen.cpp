#include "content/gameplay_screen.h"

#include "content/ui_parts.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/score.h"
#include "game/screens/gameplay.h"
#include "game/services/c.h"

namespace Content {

Scenes::Gameplay* BuildGameplayScreen(Engine::World& w, Gameplay::GameController& controller, Gameplay::Score& score) {
  Engine::GameObject* canvas = w.CreateObject(C::Scenes::Gameplay);
  canvas->AddComponent<Engine::Canvas>();
  canvas->AddComponent<Engine::UIRect>()->Fill();
  auto* screen = canvas->AddComponent<Scenes::Gameplay>();
  screen->GameController = &controller;
  screen->Score = &score;

  // Top middle, between the score and the best score and clear of the board:
  // only this button may take a tap up here.
  Engine::Button* button =
      ButtonAt(w, "PauseBtn", canvas, {{130, 130}, {0, -90}, {0.5f, 1}}, IconButton(Palette::Plain, "icon/pause"));
  screen->PauseBtn = button;
  return screen;
}

}  // namespace Content
