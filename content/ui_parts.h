#pragma once
// The interface kit every screen, popup and stand-in screen is built with:
// placed interface nodes, labels, pictures, buttons, switches and the settings
// panel. Every button and switch comes from here, so each one clicks with the
// "button" sound and looks like the others. Sizes and positions are reference
// pixels (1080 x 1920), positions from the anchor with y up.
#include <string>

#include "content/palette.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace UI {
class SettingPanel;
class XToggle;
}  // namespace UI

namespace Content {

struct Place {
  Engine::Vector2 Size{100, 100};
  Engine::Vector2 Position{};          // from the anchor
  Engine::Vector2 Anchor{0.5f, 0.5f};  // within the parent
};

// An interface node; a parent that is a template makes it part of the template.
Engine::GameObject* UiNode(Engine::World& w, const std::string& name, Engine::GameObject* parent, const Place& place);
// A node stretched over the whole of its parent, and one between two anchors.
Engine::GameObject* FillNode(Engine::World& w, const std::string& name, Engine::GameObject* parent);
Engine::GameObject* SpanNode(Engine::World& w, const std::string& name, Engine::GameObject* parent,
                             Engine::Vector2 anchorMin, Engine::Vector2 anchorMax);
// A label over the whole of `parent`.
Engine::Label* FillText(Engine::World& w, Engine::GameObject* parent, const std::string& text, float size,
                        Engine::Color color = Palette::Text);
Engine::Label* TextAt(Engine::World& w, const std::string& name, Engine::GameObject* parent, const Place& place,
                      const std::string& text, float size, Engine::Color color = Palette::Text);
// A picture; an empty sprite is a plain colour.
Engine::Image* ImageAt(Engine::World& w, const std::string& name, Engine::GameObject* parent, const Place& place,
                       const std::string& sprite, Engine::Color tint = Palette::White);

struct ButtonLook {
  std::string Sprite;
  Engine::Color Tint = Palette::Go;
  std::string Text;  // none for an icon button
  std::string Icon;  // a sprite drawn over the button
};
// A pill with a word on it, and a rounded square with an icon; the colour says
// what the button does (see the palette).
ButtonLook TextButton(Engine::Color tint, std::string text);
ButtonLook IconButton(Engine::Color tint, std::string icon);
// The caption's size on a text button of that height, the same share on every one.
float CaptionSize(float buttonHeight);
// A button that plays the click sound; its object carries the name the runner clicks by.
// MakeButton turns a node already made (a template's root) into one.
Engine::Button* MakeButton(Engine::World& w, Engine::GameObject* node, Engine::Vector2 size, const ButtonLook& look);
Engine::Button* ButtonAt(Engine::World& w, const std::string& name, Engine::GameObject* parent, const Place& place,
                         const ButtonLook& look);

// A switch showing `spriteOn` or `spriteOff`, starting on; it clicks too.
UI::XToggle* SwitchAt(Engine::World& w, const std::string& name, Engine::GameObject* parent, const Place& place,
                      const std::string& spriteOn, const std::string& spriteOff);

// The sound and vibration switches side by side on a shaded plate; transparent
// and untouchable until shown.
UI::SettingPanel* SettingPanelAt(Engine::World& w, Engine::GameObject* parent, const Place& place);

}  // namespace Content
