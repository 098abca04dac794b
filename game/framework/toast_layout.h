#pragma once
// Where the toast shows and how its text is broken: along the top edge, or
// just under any button there the player can press, so that it never hides
// one; a long line breaks in two so it stays large enough to read.
#include <string>
#include <string_view>

namespace Engine {
class UIRect;
class World;
}  // namespace Engine

namespace Vesk {

// Moves `toast` from its resting place (`restY`, its anchored y) down past
// every button it would cover that a tap reaches (none under a popup).
void PlaceToastClearOfButtons(Engine::UIRect& toast, float restY, Engine::World& world);

// `text` as the toast shows it: a single line longer than about 36 letters
// is broken at its space nearest the middle.
std::string ToastLines(std::string_view text);

}  // namespace Vesk
