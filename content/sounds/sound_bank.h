#pragma once
// Every clip of the audio player's table, synthesised at start-up: "shoot0" to
// "shoot10", "coin", "gameover", "button" and the "background" music loop.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Content {

std::vector<Engine::AudioClip> MakeGameSounds();

// The same clips one at a time, in the same order, for a slow machine (the
// browser) that makes a few each frame rather than all at once.
int GameSoundCount();
// Index 0 to GameSoundCount() - 1; an empty clip outside that range.
Engine::AudioClip MakeGameSound(int index);
// The id of that clip, without making it; empty outside that range.
std::string GameSoundName(int index);

}  // namespace Content
