#pragma once
// The templates of the two yes/no popups: the quit confirmation "Messagebox"
// and the rating prompt "Rating". Their texts are theirs.
namespace Engine {
class World;
}
namespace Vesk {
class Controller;
}

namespace Content {

Vesk::Controller* BuildMessageboxPopup(Engine::World& world);
Vesk::Controller* BuildRatingPopup(Engine::World& world);

}  // namespace Content
