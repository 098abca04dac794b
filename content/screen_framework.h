#pragma once
// The long-lived objects of the first scene: the screen and popup manager
// over its own interface layer (popups and the toast above every screen),
// and the audio player with its clip table.
#include <vector>

#include "engine/core/object.h"
#include "game/framework/audio_player.h"

namespace Engine {
class Audio;
class World;
}  // namespace Engine

namespace Vesk {
class Controller;
class SceneManager;
}  // namespace Vesk

namespace Content {

// Drawn over every screen's interface.
inline constexpr int kPopupLayerSortingOrder = 100;

Vesk::SceneManager* BuildSceneManager(Engine::World& world, std::vector<Engine::Ref<Vesk::Controller>> popupTemplates);

// Synthesises the game's sounds, hands them to the backend's sound output and
// returns the table naming each by its id.
std::vector<Vesk::AudioPlayer::AudioClipData> LoadGameSounds(Engine::Audio& audio);
// The same table without making the sounds: clip i of MakeGameSounds() under
// id i + 1, for sounds that are loaded some other way (on a thread, a few a frame).
std::vector<Vesk::AudioPlayer::AudioClipData> GameSoundTable();
Vesk::AudioPlayer* BuildAudioPlayer(Engine::World& world, std::vector<Vesk::AudioPlayer::AudioClipData> table);

}  // namespace Content
