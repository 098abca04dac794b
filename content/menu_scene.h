#pragma once
// The scene "Menu": for now a title and a play button that starts a run.
namespace Engine {
class World;
}

namespace Content {

void BuildMenuScene(Engine::World& world);
void RegisterMenuScene(Engine::World& world);

}  // namespace Content
