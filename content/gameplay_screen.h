#pragma once
// The gameplay screen's own interface: the screen controller (the scene's
// first root object that has one) and its pause button in the top corner.
namespace Engine {
class World;
}
namespace Gameplay {
class GameController;
class Score;
}  // namespace Gameplay
namespace Scenes {
class Gameplay;
}

namespace Content {

Scenes::Gameplay* BuildGameplayScreen(Engine::World& world, Gameplay::GameController& controller,
                                      Gameplay::Score& score);

}  // namespace Content
