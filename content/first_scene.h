#pragma once
// The game's first scene, "Startup": the boot component with the two
// configuration assets and the platform's parts, the screen and popup manager
// with every popup template, and the audio player with the game's sounds, all
// but the boot component kept for the whole run; and a title while the
// services start.
#include <vector>

#include "game/framework/audio_player.h"
#include "game/services/g.h"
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
  // The games services and the ad network the leaderboard and the ad service
  // start over; without them G.Init starts the profile alone.
  Vesk::OutsideSdks Outside;
  // The game's sounds are made and loaded into this; without it, Clips is the
  // clip table (sounds loaded some other way, or none).
  Engine::Audio* Audio = nullptr;
  std::vector<Vesk::AudioPlayer::AudioClipData> Clips;
};

void BuildFirstScene(Engine::World& world, const FirstSceneData& data);
void RegisterFirstScene(Engine::World& world, FirstSceneData data);

}  // namespace Content
