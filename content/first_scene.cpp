#include "content/first_scene.h"

#include "content/popups/run_popups.h"
#include "content/screen_framework.h"
#include "engine/core/world.h"
#include "game/framework/scene_manager.h"

namespace Content {

void BuildFirstSceneObjects(Engine::World& world, Engine::Audio& audio) {
  BuildSceneManager(world, RunPopupTemplates(world));
  BuildAudioPlayer(world, LoadGameSounds(audio));
}

}  // namespace Content
