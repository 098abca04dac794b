#pragma once
// The game's sound effects, synthesised: the shot and merge plucks that climb a
// major scale with the combo, the ruby's two-note chime, the button tick and the
// falling game-over phrase.
#include "engine/audio/audio_clip.h"

namespace Content {

// How many shot sounds there are: combos 0 to 10.
inline constexpr int ShootSoundCount = 11;

// A pluck one scale step higher for each combo step; `combo` is clamped to 0..10.
Engine::AudioClip MakeShootSound(int combo);
Engine::AudioClip MakeCoinSound();
Engine::AudioClip MakeButtonSound();
Engine::AudioClip MakeGameOverSound();

}  // namespace Content
