#include "content/sounds/sound_effects.h"

#include <algorithm>
#include <string>

#include "content/sounds/synth.h"
#include "game/services/c.h"

namespace Content {
namespace {
using namespace Synth;

// Steps of the major scale from C5: each combo is a clearly higher note, and ten in
// a row climb an octave and a fourth without leaving the key.
constexpr int ShootNotes[ShootSoundCount] = {72, 74, 76, 77, 79, 81, 83, 84, 86, 88, 89};

}  // namespace

Engine::AudioClip MakeShootSound(int combo) {
  combo = std::clamp(combo, 0, ShootSoundCount - 1);
  Signal signal = Silence(0.26);
  double f = NoteFrequency(ShootNotes[combo]);
  AddTone(signal, 0,
          {.Frequency = f,
           .Seconds = 0.26,
           .Attack = 0.004,
           .Decay = 0.08,
           .Release = 0.03,
           .Harmonics = {1.0, 0.35, 0.12, 0.04}});
  // A short breath of noise at the start gives the shot its attack without blurring its pitch.
  AddNoise(signal, 0, {.Seconds = 0.012, .Amplitude = 0.25, .Decay = 0.003, .Seed = 3});
  return Master(C::AudioKeys::Shoot + std::to_string(combo), std::move(signal), false);
}

Engine::AudioClip MakeCoinSound() {
  Signal signal = Silence(0.45);
  std::vector<double> bright{1.0, 0, 0.3, 0, 0.15, 0, 0.07};  // odd harmonics: a hollow, bell-like square
  AddTone(signal, 0,
          {.Frequency = NoteFrequency(83),
           .Seconds = 0.09,
           .Amplitude = 0.8,
           .Attack = 0.002,
           .Decay = 0.2,
           .Release = 0.015,
           .Harmonics = bright});
  AddTone(signal, 0.08,
          {.Frequency = NoteFrequency(88),
           .Seconds = 0.37,
           .Attack = 0.002,
           .Decay = 0.12,
           .Release = 0.05,
           .Harmonics = bright});
  return Master(C::AudioKeys::Coin, std::move(signal), false);
}

Engine::AudioClip MakeButtonSound() {
  Signal signal = Silence(0.06);
  AddTone(
      signal, 0,
      {.Frequency = 1760, .Seconds = 0.06, .Attack = 0.001, .Decay = 0.012, .Release = 0.01, .Harmonics = {1.0, 0.2}});
  AddNoise(signal, 0, {.Seconds = 0.01, .Amplitude = 0.4, .Decay = 0.002, .Seed = 7});
  return Master(C::AudioKeys::Touch, std::move(signal), false, 0.7);
}

Engine::AudioClip MakeGameOverSound() {
  Signal signal = Silence(1.7);
  std::vector<double> soft{1.0, 0, 0.11, 0, 0.04};  // odd harmonics falling off: a mellow triangle
  // G4, E4, then a long C4 that wavers, over a low C.
  AddTone(signal, 0.0,
          {.Frequency = NoteFrequency(67),
           .Seconds = 0.32,
           .Attack = 0.01,
           .Decay = 0.5,
           .Release = 0.08,
           .Harmonics = soft});
  AddTone(signal, 0.28,
          {.Frequency = NoteFrequency(64),
           .Seconds = 0.32,
           .Attack = 0.01,
           .Decay = 0.5,
           .Release = 0.08,
           .Harmonics = soft});
  AddTone(signal, 0.56,
          {.Frequency = NoteFrequency(60),
           .Seconds = 1.14,
           .Attack = 0.01,
           .Decay = 0.6,
           .Release = 0.4,
           .Harmonics = soft,
           .VibratoHz = 5,
           .VibratoDepth = 0.006});
  AddTone(signal, 0.56,
          {.Frequency = NoteFrequency(48),
           .Seconds = 1.14,
           .Amplitude = 0.6,
           .Attack = 0.02,
           .Decay = 0.7,
           .Release = 0.4,
           .Harmonics = {1.0, 0.3}});
  return Master(C::AudioKeys::Gameover, std::move(signal), false);
}

}  // namespace Content
