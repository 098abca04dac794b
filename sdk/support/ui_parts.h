#pragma once
// Small builders for the stand-ins' own screens, in the interface toolkit's terms.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace Sdk::Ui {

// A rectangle anchored in its parent; a plain colour when sprite is empty.
Engine::Image* Panel(Engine::GameObject* parent, const std::string& name, Engine::Vector2 anchorMin,
                     Engine::Vector2 anchorMax, Engine::Vector2 sizeDelta, Engine::Color tint);
// Text filling its parent's rectangle, or its own rectangle when given.
Engine::Label* Text(Engine::GameObject* parent, const std::string& name, const std::string& text, float fontSize);
// A button with a label, centred at offset from the parent's centre.
Engine::Button* LabelledButton(Engine::GameObject* parent, const std::string& name, const std::string& text,
                               Engine::Vector2 offset, Engine::Vector2 size);

}  // namespace Sdk::Ui
