#include "engine/backends/sdl/sound_mixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

SoundMixer::SoundMixer(int sampleRate)
    : _release(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(sampleRate)))) {}

void SoundMixer::Load(int id, const AudioClip& clip) {
  auto it = _clips.find(id);
  if (it != _clips.end()) stopVoicesOf(it->second);
  _clips[id].samples = clip.samples;
}

namespace {
inline float Sample(std::int16_t s) { return static_cast<float>(s) / 32768.0f; }
}  // namespace

void SoundMixer::stopVoicesOf(const Clip& clip) {
  for (Voice& v : _effects)
    if (v.clip == &clip) v.clip = nullptr;
  if (_music.clip == &clip) _music.clip = nullptr;
}

void SoundMixer::Apply(const AudioCommand& c) {
  using Type = AudioCommand::Type;
  auto clip = _clips.find(c.Clip);
  switch (c.Kind) {
    case Type::PlayClip:
      if (clip != _clips.end()) play(clip->second, std::clamp(c.Volume, 0.0f, 1.0f));
      return;
    case Type::PlayMusic:
      // From its start, also when it is the track already playing.
      if (clip != _clips.end()) _music = {&clip->second, 0, 1, 0};
      _musicPaused = false;
      return;
    case Type::StopMusic:
      _music.clip = nullptr;
      return;
    case Type::StopClips:
      for (Voice& v : _effects) v.clip = nullptr;
      return;
    case Type::PauseMusic:
      _musicPaused = true;
      return;
    case Type::ResumeMusic:
      _musicPaused = false;
      return;
    case Type::SetVolume:
      (c.Channel == AudioChannel::Music ? _musicVolume : _effectsVolume) = std::clamp(c.Volume, 0.0f, 1.0f);
      return;
  }
}

void SoundMixer::play(const Clip& clip, float volume) {
  if (clip.samples.empty()) return;
  // A free voice, or else the one that has played longest.
  Voice* chosen = &_effects[0];
  for (Voice& v : _effects) {
    if (!v.clip) {
      chosen = &v;
      break;
    }
    if (v.started < chosen->started) chosen = &v;
  }
  *chosen = {&clip, 0, volume, ++_plays};
}

int SoundMixer::PlayingEffects() const {
  return static_cast<int>(std::count_if(_effects.begin(), _effects.end(), [](const Voice& v) { return v.clip; }));
}

void SoundMixer::Mix(float* out, std::size_t frames) {
  std::fill(out, out + frames, 0.0f);
  for (Voice& v : _effects) {
    if (!v.clip) continue;
    const std::vector<std::int16_t>& s = v.clip->samples;
    std::size_t n = std::min(frames, s.size() - v.position);
    float volume = v.volume * _effectsVolume;
    for (std::size_t i = 0; i < n; ++i) out[i] += Sample(s[v.position + i]) * volume;
    v.position += n;
    if (v.position >= s.size()) v.clip = nullptr;
  }
  if (_music.clip && !_musicPaused && !_music.clip->samples.empty()) {
    // The loop wraps sample by sample, so it joins without a gap.
    const std::vector<std::int16_t>& s = _music.clip->samples;
    for (std::size_t i = 0; i < frames; ++i) {
      out[i] += Sample(s[_music.position]) * _musicVolume;
      if (++_music.position == s.size()) _music.position = 0;
    }
  }
  // The gain drops at once to what a peak needs and recovers slowly, so no
  // sample ever passes the ceiling and the sound does not pump.
  for (std::size_t i = 0; i < frames; ++i) {
    float level = std::fabs(out[i]);
    float needed = level > kCeiling ? kCeiling / level : 1.0f;
    if (needed < _gain)
      _gain = needed;
    else
      _gain += (needed - _gain) * _release;
    // The clamp only catches rounding of the division above.
    out[i] = std::clamp(out[i] * _gain, -kCeiling, kCeiling);
  }
}

}  // namespace Engine
