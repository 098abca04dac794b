#pragma once
// The ruby the run's controller copies onto the board: the gem and a trigger
// that meets the numbers' colliders (a kinematic body with full contacts, as
// the numbers have no bodies).
namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Content {

Engine::GameObject* RubyTemplate(Engine::World& world);

}  // namespace Content
