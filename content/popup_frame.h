#pragma once
// The frame every popup template is laid out in: a dimming backdrop over the
// whole screen that takes every tap missing the panel, and a panel in the
// middle that the popup's transition brings in. The popup's content goes on
// the panel.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/framework/controller.h"
#include "game/framework/scene_animation.h"

namespace Engine {
class World;
}

namespace Content {

enum class PopupTransition { Zoom, BotToTop };

struct PopupFrame {
  Engine::GameObject* Root = nullptr;
  Engine::GameObject* Panel = nullptr;
  Vesk::SceneAnimation* Transition = nullptr;
};

// A template named `name` with a panel of `panelSize`.
PopupFrame MakePopupFrame(Engine::World& w, const std::string& name, Engine::Vector2 panelSize,
                          PopupTransition transition = PopupTransition::Zoom);

// The popup's controller, on the frame's root, with the frame's transition.
template <class T>
T* AddPopupController(const PopupFrame& frame) {
  T* controller = frame.Root->template AddComponent<T>();
  controller->SceneAnimation = frame.Transition;
  return controller;
}

}  // namespace Content
