#include "content/sounds/background_music.h"

#include <array>

#include "content/sounds/synth.h"
#include "game/services/c.h"

namespace Content {
namespace {
using namespace Synth;

struct Chord {
  int root;                  // MIDI note of the bass
  std::array<int, 3> tones;  // the triad, around middle C
};

// C, Am, F, G.
constexpr std::array<Chord, MusicBars> Progression{{
    {36, {60, 64, 67}},
    {33, {57, 60, 64}},
    {29, {53, 57, 60}},
    {31, {55, 59, 62}},
}};

// Which tone of the triad each eighth note of a bar plays, an octave up.
constexpr std::array<int, 8> Arpeggio{0, 1, 2, 1, 0, 2, 1, 2};

}  // namespace

Engine::AudioClip MakeBackgroundMusic() {
  constexpr double beat = 60.0 / MusicBeatsPerMinute, bar = 4 * beat;
  // Every note is mixed with wrapping: the tails of the last bar ring on into the
  // first, exactly as they would if the loop had played before, so the seam is inaudible.
  Signal signal = Silence(MusicBars * bar);
  for (int b = 0; b < MusicBars; ++b) {
    const Chord& chord = Progression[b];
    double start = b * bar;
    for (int tone : chord.tones) {
      AddTone(signal, start,
              {.Frequency = NoteFrequency(tone),
               .Seconds = bar + 0.3,
               .Amplitude = 0.10,
               .Attack = 0.25,
               .Decay = 3.0,
               .Release = 0.5,
               .Harmonics = {1.0, 0.25, 0.08}},
              Edge::Wrap);
    }
    for (int beatInBar : {0, 2}) {
      AddTone(signal, start + beatInBar * beat,
              {.Frequency = NoteFrequency(chord.root),
               .Seconds = 0.9,
               .Amplitude = 0.32,
               .Attack = 0.01,
               .Decay = 0.35,
               .Release = 0.2,
               .Harmonics = {1.0, 0.5, 0.2}},
              Edge::Wrap);
    }
    for (int eighth = 0; eighth < 8; ++eighth) {
      int note = chord.tones[Arpeggio[eighth]] + 12;
      AddTone(signal, start + eighth * beat / 2,
              {.Frequency = NoteFrequency(note),
               .Seconds = 0.35,
               .Amplitude = eighth % 2 ? 0.09 : 0.13,
               .Attack = 0.004,
               .Decay = 0.12,
               .Release = 0.05,
               .Harmonics = {1.0, 0.3, 0.1}},
              Edge::Wrap);
      // The shaker on the off-beats.
      if (eighth % 2) {
        AddNoise(signal, start + eighth * beat / 2,
                 {.Seconds = 0.05,
                  .Amplitude = 0.05,
                  .Decay = 0.015,
                  .Seed = static_cast<std::uint32_t>(11 + b * 8 + eighth)},
                 Edge::Wrap);
      }
    }
  }
  return Master(C::AudioKeys::Background, std::move(signal), true, 0.7);
}

}  // namespace Content
