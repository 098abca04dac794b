/*
 * Binds two scene names to callbacks that capture nothing: each builds its scene in the world
 * passed to it when called.
 */
#include "content/scene_registry.h"

#include "content/gameplay_scene.h"
#include "content/menu_scene.h"
#include "engine/core/world.h"
#include "game/services/c.h"

namespace Content {

void RegisterScenes(Engine::World& world) {
  world.RegisterScene(C::Scenes::Gameplay, [](Engine::World& w) { BuildGameplayScene(w); });
  world.RegisterScene(C::Scenes::Menu, [](Engine::World& w) { BuildMenuScene(w); });
}

}  // namespace Content
