/*
 * Builds the canvas that carries the gameplay screen controller and its pause button. The
 * controller is given the addresses of the game controller and score it works with, so both must
 * live as long as the screen.
 */
#include "content/gameplay_screen.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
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
  Engine::GameObject* pause = w.CreateObject("PauseBtn", canvas);
  auto* rect = pause->AddComponent<Engine::UIRect>();
  // Equal anchors pin the button to a single point, the middle of the top edge, so it keeps its
  // size on any screen and sits 90 units below that edge.
  rect->AnchorMin = rect->AnchorMax = {0.5f, 1};
  rect->SizeDelta = {130, 130};
  rect->AnchoredPosition = {0, -90};
  auto* back = pause->AddComponent<Engine::Image>();
  back->Sprite = "button_round";
  back->Tint = {0.15f, 0.16f, 0.21f, 0.85f};
  auto* button = pause->AddComponent<Engine::Button>();
  Engine::GameObject* icon = w.CreateObject("Icon", pause);
  auto* iconRect = icon->AddComponent<Engine::UIRect>();
  iconRect->SizeDelta = {70, 70};
  auto* sign = icon->AddComponent<Engine::Image>();
  sign->Sprite = "icon/pause";
  // The icon lies over the button, so it lets taps through to the round image behind it.
  sign->RaycastTarget = false;
  screen->PauseBtn = button;
  return screen;
}

}  // namespace Content
