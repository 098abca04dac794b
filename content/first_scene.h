#pragma once
// The game's first scene, "Startup": the boot component with the two
// configuration assets, the screen and popup manager with every popup
// template, and the audio player with the game's sounds, all but the boot
// component kept for the whole run; and a title while the services start.
#include "game/services/game_config.h"
#include "game/services/theme_config.h"

namespace Engine {
class Audio;
class Device;
class StoredSettings;
class World;
}  // namespace Engine

namespace Content {

inline constexpr const char* kFirstScene = "Startup";

// The platform's parts the first scene hands on; they must outlive the world.
struct FirstSceneData {
  Vesk::GameConfig Config;
  Vesk::ThemeConfig ThemeConfig;
  Engine::StoredSettings* Settings = nullptr;
  Engine::Device* Device = nullptr;
  Engine::Audio* Audio = nullptr;  // the sounds are loaded into it
};

void BuildFirstScene(Engine::World& world, const FirstSceneData& data);
void RegisterFirstScene(Engine::World& world, FirstSceneData data);

}  // namespace Content
