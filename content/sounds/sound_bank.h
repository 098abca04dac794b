#pragma once
// Every clip of the audio player's table, synthesised at start-up: "shoot0" to
// "shoot10", "coin", "gameover", "button" and the "background" music loop.
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Content {

std::vector<Engine::AudioClip> MakeGameSounds();

}  // namespace Content
