#pragma once
// Our own small mixer: clips in memory, up to kVoices effects at once over
// one looping music track, each channel with its volume, and a limiter on
// the sum so that any number of overlapping sounds never clips. Mono float
// output at the clips' sample rate. It never allocates while mixing, so the
// sound device's thread can call Mix; the caller keeps Load, Apply and Mix
// from running at the same time (the device's lock).
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/backend/audio_command.h"

namespace Engine {

class SoundMixer {
 public:
  static constexpr int kVoices = 32;
  // The loudest sample the mix ever gives.
  static constexpr float kCeiling = 0.98f;
  // How fast the limiter lets go after a peak: a tenth of a second.
  static constexpr float kReleaseSeconds = 0.1f;

  explicit SoundMixer(int sampleRate = AudioClip::kSampleRate);

  // Keeps a copy; a clip replacing one under the same id first silences
  // every voice playing the old one.
  void Load(int id, const AudioClip& clip);
  // Commands naming a clip never loaded are ignored.
  void Apply(const AudioCommand& command);
  void Mix(float* out, std::size_t frames);

  int PlayingEffects() const;
  bool MusicPlaying() const { return _music.clip != nullptr; }
  // The limiter's gain now: 1 when nothing had to be turned down.
  float LimiterGain() const { return _gain; }

 private:
  // Kept as the clip's 16-bit samples, half the memory of floats, and
  // turned into floats as they are mixed (the same values either way).
  struct Clip {
    std::vector<std::int16_t> samples;
  };
  struct Voice {
    const Clip* clip = nullptr;
    std::size_t position = 0;
    float volume = 1;
    std::uint64_t started = 0;
  };
  void play(const Clip& clip, float volume);
  void stopVoicesOf(const Clip& clip);

  std::unordered_map<int, Clip> _clips;
  std::array<Voice, kVoices> _effects{};
  Voice _music;
  float _effectsVolume = 1;
  float _musicVolume = 1;
  bool _musicPaused = false;  // held where it is until resumed
  float _gain = 1;
  float _release;
  std::uint64_t _plays = 0;
};

}  // namespace Engine
