#include "content/sounds/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Content::Synth {
namespace {

constexpr double Tau = 2 * std::numbers::pi;
constexpr double EdgeFadeSeconds = 0.003;  // against clicks where a clip starts or stops

// 0 to 1 and back as a raised cosine; smooth at both ends.
double RaisedCosine(double t) { return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(t, 0.0, 1.0)); }

double Envelope(const Tone& tone, double t) {
  double level = tone.Attack > 0 ? RaisedCosine(t / tone.Attack) : 1.0;
  if (t > tone.Attack) level *= std::exp(-(t - tone.Attack) / tone.Decay);
  double untilEnd = tone.Seconds - t;
  if (tone.Release > 0 && untilEnd < tone.Release) level *= RaisedCosine(untilEnd / tone.Release);
  return level;
}

void Mix(Signal& signal, std::size_t first, std::size_t offset, double value, Edge edge) {
  std::size_t index = first + offset;
  if (index >= signal.size()) {
    if (edge == Edge::Clip || signal.empty()) return;
    index %= signal.size();
  }
  signal[index] += value;
}

}  // namespace

std::size_t SampleCount(double seconds) { return static_cast<std::size_t>(std::lround(seconds * SampleRate)); }

Signal Silence(double seconds) { return Signal(SampleCount(seconds), 0.0); }

double NoteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

void AddTone(Signal& signal, double start, const Tone& tone, Edge edge) {
  std::size_t first = SampleCount(start), count = SampleCount(tone.Seconds);
  // Harmonics at or above half the sample rate would fold back as noise.
  double highest = tone.Frequency * (1 + std::abs(tone.VibratoDepth));
  std::size_t audible = 0;
  while (audible < tone.Harmonics.size() && (audible + 1) * highest < SampleRate / 2.0) ++audible;
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / SampleRate;
    double wobble = tone.VibratoDepth * std::sin(Tau * tone.VibratoHz * t);
    // sin((h + 1) x) from the two before it: one sine and one cosine a sample, whatever the harmonics.
    double sinPrevious = 0, sinCurrent = std::sin(phase), twoCos = 2 * std::cos(phase), value = 0;
    for (std::size_t h = 0; h < audible; ++h) {
      value += tone.Harmonics[h] * sinCurrent;
      double next = twoCos * sinCurrent - sinPrevious;
      sinPrevious = sinCurrent, sinCurrent = next;
    }
    Mix(signal, first, i, tone.Amplitude * Envelope(tone, t) * value, edge);
    phase = std::fmod(phase + Tau * tone.Frequency * (1 + wobble) / SampleRate, Tau);
  }
}

void AddNoise(Signal& signal, double start, const Noise& noise, Edge edge) {
  std::size_t first = SampleCount(start), count = SampleCount(noise.Seconds);
  std::uint32_t state = noise.Seed ? noise.Seed : 1;
  double previous = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // xorshift32: small, fast and the same on every platform.
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;
    double white = static_cast<double>(state) / 4294967295.0 * 2 - 1;
    double bright = (white - previous) / 2;  // a first difference lifts the highs
    previous = white;
    double t = static_cast<double>(i) / SampleRate;
    Tone shape{.Seconds = noise.Seconds, .Attack = 0.0005, .Decay = noise.Decay, .Release = 0.002};
    Mix(signal, first, i, noise.Amplitude * Envelope(shape, t) * bright, edge);
  }
}

Engine::AudioClip Master(std::string name, Signal signal, bool loops, double peak) {
  if (!loops) {
    std::size_t fade = std::min(SampleCount(EdgeFadeSeconds), signal.size() / 2);
    for (std::size_t i = 0; i < fade; ++i) {
      double gain = RaisedCosine(static_cast<double>(i) / fade);
      signal[i] *= gain;
      signal[signal.size() - 1 - i] *= gain;
    }
  }
  double largest = 0;
  for (double v : signal) largest = std::max(largest, std::abs(v));
  double scale = largest > 0 ? peak * 32767 / largest : 0;
  Engine::AudioClip clip;
  clip.name = std::move(name);
  clip.loops = loops;
  clip.samples.reserve(signal.size());
  for (double v : signal) clip.samples.push_back(static_cast<std::int16_t>(std::lround(v * scale)));
  return clip;
}

}  // namespace Content::Synth
