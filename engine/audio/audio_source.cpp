/*
 * Turns calls on a source into commands appended to the world's audio queue; no sound is made
 * here. Channel decides which command a call becomes, and clip id 0 never reaches a play command.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace Engine {

void AudioSource::Send(const AudioCommand& command) { world().AudioCommands().push_back(command); }

void AudioSource::SetVolume(float volume) {
  _volume = std::clamp(volume, 0.0f, 1.0f);
  // Only music needs a command now: each effect carries the volume it was started with, so a
  // change reaches later clips only.
  if (Channel == AudioChannel::Music) Send(AudioCommand::SetVolume(AudioChannel::Music, _volume));
}

void AudioSource::Awake() {
  if (PlayOnAwake) Play();
}

void AudioSource::Play() {
  if (Channel == AudioChannel::Effects) {
    if (Clip != 0) Send(AudioCommand::PlayClip(Clip, _volume));
    return;
  }
  Send(Clip != 0 ? AudioCommand::PlayMusic(Clip) : AudioCommand::StopMusic());
}

void AudioSource::PlayOneShot(int clip, float volumeScale) {
  if (clip == 0) return;
  // Clamped again because volumeScale may exceed 1: 0.8 times 1.5 is 1.2 and goes out as 1.
  Send(AudioCommand::PlayClip(clip, std::clamp(_volume * volumeScale, 0.0f, 1.0f)));
}

void AudioSource::Stop() {
  Send(Channel == AudioChannel::Music ? AudioCommand::StopMusic() : AudioCommand::StopClips());
}

void AudioSource::Pause() {
  if (Channel == AudioChannel::Music) Send(AudioCommand::PauseMusic());
}

void AudioSource::UnPause() {
  if (Channel == AudioChannel::Music) Send(AudioCommand::ResumeMusic());
}

}  // namespace Engine
