#pragma once
// The template of the theme shop popup "Theme" and of its entries.
namespace Engine {
class World;
}
namespace Vesk {
class Controller;
}

namespace Content {

Vesk::Controller* BuildThemePopup(Engine::World& world);

}  // namespace Content
