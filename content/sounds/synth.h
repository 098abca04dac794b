#pragma once
// A small additive synthesiser: tones made of a few harmonics under a smooth
// envelope, and noise bursts, mixed into a signal and mastered into a clip.
// Every tone starts and ends at silence, so mixes have no clicks, and a loop
// mixed with wrapping joins its end to its start seamlessly.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Content::Synth {

inline constexpr int SampleRate = Engine::AudioClip::kSampleRate;

// Samples before mastering, nominally between -1 and 1.
using Signal = std::vector<double>;

Signal Silence(double seconds);
std::size_t SampleCount(double seconds);

// The equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteFrequency(int midiNote);

struct Tone {
  double Frequency = 440;  // Hz, of the first harmonic
  double Seconds = 0.25;   // the whole tone, release included
  double Amplitude = 1;
  double Attack = 0.005;               // seconds from silence to full level
  double Decay = 1e9;                  // seconds for the level to fall to 1/e after the attack
  double Release = 0.01;               // seconds of fade to silence at the end
  std::vector<double> Harmonics{1.0};  // amplitude of harmonic 1, 2, 3...
  double VibratoHz = 0;
  double VibratoDepth = 0;  // as a fraction of the frequency
};

enum class Edge { Clip, Wrap };

// Mixes the tone in from `start` seconds. With Edge::Wrap, what runs past the end
// of the signal continues from its start (for loops); otherwise it is cut.
void AddTone(Signal& signal, double start, const Tone& tone, Edge edge = Edge::Clip);

// A burst of high-passed noise with a quick attack and an exponential fall.
struct Noise {
  double Seconds = 0.02;
  double Amplitude = 0.1;
  double Decay = 0.005;
  std::uint32_t Seed = 1;  // the same seed gives the same burst
};
void AddNoise(Signal& signal, double start, const Noise& noise, Edge edge = Edge::Clip);

// Scales the signal so its largest sample is `peak` of full scale and rounds it to
// 16 bits. A clip that plays once also gets short fades at both ends.
Engine::AudioClip Master(std::string name, Signal signal, bool loops, double peak = 0.89);

}  // namespace Content::Synth
