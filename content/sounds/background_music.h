#pragma once
// The music loop: four bars of a gentle C, A minor, F, G progression at 120 beats
// a minute — pad, bass, a plucked arpeggio and a soft shaker — eight seconds that
// loop without a seam.
#include "engine/audio/audio_clip.h"

namespace Content {

inline constexpr double MusicBeatsPerMinute = 120;
inline constexpr int MusicBars = 4;  // of four beats each: 8 seconds

Engine::AudioClip MakeBackgroundMusic();

}  // namespace Content
