#pragma once
// The screens the game loads by name: "Gameplay" and "Menu". The first scene,
// which holds the screen manager and starts the services, is registered
// apart with what it needs (first_scene.h).
namespace Engine {
class World;
}

namespace Content {

void RegisterScenes(Engine::World& world);

}  // namespace Content
