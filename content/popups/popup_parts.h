#pragma once
// The pieces every popup template is laid out with, on the 1080 × 1920
// reference: a dimming backdrop over the whole screen, a panel in the middle,
// labels, buttons and switches. Positions are from the parent's centre, y up.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/framework/controller.h"

namespace Content::PopupParts {

enum class Transition { Zoom, BotToTop };

// The colours of the run's popups.
inline constexpr Engine::Color kPanel{0.15f, 0.16f, 0.21f, 1};
inline constexpr Engine::Color kText{0.96f, 0.96f, 0.98f, 1};
inline constexpr Engine::Color kMuted{0.70f, 0.72f, 0.80f, 1};
inline constexpr Engine::Color kGo{0.20f, 0.75f, 0.45f, 1};
inline constexpr Engine::Color kPlain{0.36f, 0.39f, 0.50f, 1};
inline constexpr Engine::Color kGold{0.98f, 0.74f, 0.18f, 1};

struct Frame {
  Engine::GameObject* Root = nullptr;
  Engine::GameObject* Panel = nullptr;
};

// A template named `name` with a backdrop and a panel of `panelSize`; the
// controller goes on the root and is given its transition.
Frame BuildFrame(Engine::World& w, const std::string& name, Engine::Vector2 panelSize);
void AddTransition(Engine::World& w, const Frame& frame, Vesk::Controller& controller, Transition kind);

Engine::GameObject* Rect(Engine::World& w, const std::string& name, Engine::GameObject* parent, Engine::Vector2 at,
                         Engine::Vector2 size);
Engine::Label* Text(Engine::World& w, const std::string& name, Engine::GameObject* parent, const std::string& text,
                    float fontSize, Engine::Vector2 at, Engine::Vector2 size, Engine::Color tint = kText);
Engine::Image* Picture(Engine::World& w, const std::string& name, Engine::GameObject* parent, const std::string& sprite,
                       Engine::Vector2 at, Engine::Vector2 size, Engine::Color tint = {1, 1, 1, 1});
// A pill with a label; its object carries the name the runner clicks by.
Engine::Button* Button(Engine::World& w, const std::string& name, Engine::GameObject* parent, const std::string& text,
                       Engine::Vector2 at, Engine::Vector2 size, Engine::Color tint);
// A switch with a label to its left and a knob that shows while it is on.
Engine::Toggle* Switch(Engine::World& w, const std::string& name, Engine::GameObject* parent, const std::string& text,
                       Engine::Vector2 at);

}  // namespace Content::PopupParts
