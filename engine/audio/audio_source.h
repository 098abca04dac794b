#pragma once
// A sound source on a scene object, speaking to the backend through the
// frame's audio commands. A source belongs to one of the backend's two
// channels: an effects source plays its clips once, over whatever is already
// playing; the music source plays one looping track at a time.
#include "engine/backend/audio_command.h"
#include "engine/core/component.h"

namespace Engine {

class AudioSource : public ComponentOf<AudioSource> {
 public:
  AudioChannel Channel = AudioChannel::Effects;
  int Clip = 0;  // the id the clip was loaded under; 0 is no clip
  bool PlayOnAwake = false;

  float Volume() const { return _volume; }
  // Music: the channel's volume from now on. Effects: the volume of the clips
  // played from now on.
  void SetVolume(float volume);

  void Awake() override;

  // From the beginning, also when already playing. Music without a clip is
  // silence; an effects source plays its clip once more over the others.
  void Play();
  // The clip once, over whatever plays, at this source's volume times
  // volumeScale. Always on the effects channel.
  void PlayOneShot(int clip, float volumeScale = 1);
  // Music stops; on the effects channel every effect playing stops.
  void Stop();
  // Hold and go on with the music; effects, played once, are not held.
  void Pause();
  void UnPause();

 private:
  void Send(const AudioCommand& command);
  float _volume = 1;

 public:
  static constexpr auto SceneFields =
      Fields(&AudioSource::Channel, &AudioSource::Clip, &AudioSource::PlayOnAwake, &AudioSource::_volume);
};

}  // namespace Engine
