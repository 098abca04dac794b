#pragma once
// What the engine asks a backend's sound output to do, collected over a frame
// and handed over after it. Plain data: clips are named by the id they were
// loaded under (Audio::Load).
namespace Engine {

enum class AudioChannel { Effects, Music };

struct AudioCommand {
  // PlayMusic starts its clip from the beginning, looping, in place of any
  // other; StopClips silences every effect playing (the music goes on);
  // PauseMusic holds the music where it is and ResumeMusic goes on from there.
  enum class Type { PlayClip, PlayMusic, StopMusic, SetVolume, StopClips, PauseMusic, ResumeMusic };
  Type Kind = Type::PlayClip;
  // PlayClip, PlayMusic: the clip's id.
  int Clip = 0;
  // PlayClip: this sound's volume, 0 to 1; SetVolume: the channel's volume.
  float Volume = 1;
  // SetVolume: which channel.
  AudioChannel Channel = AudioChannel::Effects;

  static AudioCommand PlayClip(int clip, float volume = 1) {
    return {Type::PlayClip, clip, volume, AudioChannel::Effects};
  }
  static AudioCommand PlayMusic(int clip) { return {Type::PlayMusic, clip, 1, AudioChannel::Music}; }
  static AudioCommand StopMusic() { return {Type::StopMusic, 0, 1, AudioChannel::Music}; }
  static AudioCommand SetVolume(AudioChannel channel, float volume) { return {Type::SetVolume, 0, volume, channel}; }
  static AudioCommand StopClips() { return {Type::StopClips, 0, 1, AudioChannel::Effects}; }
  static AudioCommand PauseMusic() { return {Type::PauseMusic, 0, 1, AudioChannel::Music}; }
  static AudioCommand ResumeMusic() { return {Type::ResumeMusic, 0, 1, AudioChannel::Music}; }
  bool operator==(const AudioCommand&) const = default;
};

}  // namespace Engine
