#pragma once
// The pieces the front screens and popups are built from: placed interface
// nodes, labels, buttons that click, switches, the zoom-in popup frame and the
// settings panel. Sizes and positions are reference pixels (1080 x 1920).
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/framework/zoom_animation.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Label;
class World;
}  // namespace Engine

namespace UI {
class SettingPanel;
class XToggle;
}  // namespace UI

namespace Vesk {
class ZoomAnimation;
}

namespace Content {

namespace Palette {
inline constexpr Engine::Color Night{0.118f, 0.133f, 0.2f, 1};  // the menu's backdrop
inline constexpr Engine::Color Card{0.96f, 0.95f, 0.92f, 1};    // a popup's panel
inline constexpr Engine::Color Ink{0.12f, 0.12f, 0.16f, 1};     // text on a card
inline constexpr Engine::Color White{1, 1, 1, 1};
inline constexpr Engine::Color Green{0.16f, 0.62f, 0.38f, 1};
inline constexpr Engine::Color Blue{0.2f, 0.42f, 0.78f, 1};
inline constexpr Engine::Color Grey{0.42f, 0.44f, 0.5f, 1};
inline constexpr Engine::Color Red{0.75f, 0.25f, 0.22f, 1};
}  // namespace Palette

struct Place {
  Engine::Vector2 Size{100, 100};
  Engine::Vector2 Position{};          // from the anchor
  Engine::Vector2 Anchor{0.5f, 0.5f};  // within the parent
};

// An interface node; a parent that is a template makes it part of the template.
Engine::GameObject* UiNode(Engine::World& w, const std::string& name, Engine::GameObject* parent, const Place& place);
// A label over the whole of `parent`.
Engine::Label* FillText(Engine::World& w, Engine::GameObject* parent, const std::string& text, float size,
                        Engine::Color color = Palette::White);
Engine::Label* TextAt(Engine::World& w, const std::string& name, Engine::GameObject* parent, const Place& place,
                      const std::string& text, float size, Engine::Color color = Palette::White);
Engine::Image* ImageAt(Engine::World& w, const std::string& name, Engine::GameObject* parent, const Place& place,
                       const std::string& sprite, Engine::Color tint = Palette::White);

struct ButtonLook {
  std::string Sprite = "button_round";
  Engine::Color Tint = Palette::Green;
  std::string Text;  // none for an icon button
  float TextSize = 64;
  Engine::Color TextColor = Palette::White;
  std::string Icon;  // a sprite drawn over the button
};
// A pill with a word on it, and a rounded square with an icon.
ButtonLook TextButton(Engine::Color tint, std::string text, float textSize);
ButtonLook IconButton(Engine::Color tint, std::string icon);
// A button that plays the click sound.
Engine::Button* ButtonAt(Engine::World& w, const std::string& name, Engine::GameObject* parent, const Place& place,
                         const ButtonLook& look);

// A switch showing `spriteOn` or `spriteOff`, starting on.
UI::XToggle* SwitchAt(Engine::World& w, const std::string& name, Engine::GameObject* parent, const Place& place,
                      const std::string& spriteOn, const std::string& spriteOff);

// The sound and vibration switches side by side on a dark card; transparent until shown.
UI::SettingPanel* SettingPanelAt(Engine::World& w, Engine::GameObject* parent, const Place& place);

// A popup template: a dimming backdrop over the screen and a card in the
// middle that zooms in. The popup's content goes on the card.
struct PopupFrame {
  Engine::GameObject* Root = nullptr;
  Engine::GameObject* Card = nullptr;
  Vesk::ZoomAnimation* Zoom = nullptr;
};
PopupFrame MakePopupFrame(Engine::World& w, const std::string& name, Engine::Vector2 cardSize);
// The popup's controller, with the frame's transition.
template <class T>
T* AddPopupController(const PopupFrame& frame) {
  T* controller = frame.Root->template AddComponent<T>();
  controller->SceneAnimation = frame.Zoom;
  return controller;
}

}  // namespace Content
