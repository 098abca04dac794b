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

// sin(2 pi k / TableSize) for k in 0 .. TableSize - 1, made once.
constexpr std::size_t TableSize = 4096;
const std::vector<double>& SinePeriod() {
  static const std::vector<double> sine = [] {
    std::vector<double> values(TableSize);
    for (std::size_t k = 0; k < TableSize; ++k) values[k] = std::sin(Tau * static_cast<double>(k) / TableSize);
    return values;
  }();
  return sine;
}

inline void Mix(Signal& signal, std::size_t first, std::size_t offset, double value, Edge edge) {
  std::size_t index = first + offset;
  if (index >= signal.size()) [[unlikely]] {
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

  // One period of the wave in a table, read with linear interpolation: the music is
  // made at start-up, and this costs the same for any number of harmonics. With 4096
  // entries the error stays below -80 dB for every harmonic used here.
  const std::vector<double>& sine = SinePeriod();
  std::vector<double> period(TableSize + 1, 0.0);
  for (std::size_t h = 0; h < audible; ++h)
    for (std::size_t k = 0; k < TableSize; ++k) period[k] += tone.Harmonics[h] * sine[(h + 1) * k % TableSize];
  period[TableSize] = period[0];
  const double step = tone.Frequency * TableSize / SampleRate;  // table entries a sample
  const double fall = std::exp(-1.0 / (tone.Decay * SampleRate));
  const std::size_t attackEnd = SampleCount(tone.Attack);
  const std::size_t releaseStart = count - std::min(count, SampleCount(tone.Release));
  double position = 0, decayed = 1;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t at = static_cast<std::size_t>(position);
    double value = period[at] + (position - at) * (period[at + 1] - period[at]);
    double level = decayed;
    if (i < attackEnd) {
      level *= RaisedCosine(static_cast<double>(i) / attackEnd);
    } else {
      decayed *= fall;
    }
    if (i >= releaseStart) level *= RaisedCosine(static_cast<double>(count - i) / (count - releaseStart));
    Mix(signal, first, i, tone.Amplitude * level * value, edge);

    double wobble = tone.VibratoDepth == 0 ? 0 : tone.VibratoDepth * std::sin(Tau * tone.VibratoHz * i / SampleRate);
    position += step * (1 + wobble);
    if (position >= TableSize) position -= TableSize;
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
  for (double v : signal) {
    double scaled = v * scale;  // within +-32767 by construction; round half away from zero
    clip.samples.push_back(static_cast<std::int16_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5));
  }
  return clip;
}

}  // namespace Content::Synth
