#pragma once
// Plays the game's sound effects and its one looping music track, looked up
// by id in the clip table, and keeps the one sound switch ("sound_option",
// on unless the player turned it off), which silences both.
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/framework/singleton.h"

namespace Engine {
class AudioSource;
}

namespace Vesk {

class AudioPlayer : public Singleton<AudioPlayer> {
 public:
  struct AudioClipData {
    int AudioClip = 0;  // the id the clip is loaded under; 0 is none
    std::string AudioId;
  };

  static constexpr const char* kSoundOptionKey = "sound_option";
  static constexpr float kMusicVolume = 0.5f;

  // Scene data: the clip table.
  void SetClipTable(std::vector<AudioClipData> table) { _audioClipData = std::move(table); }

  bool IsEnableSound() const { return _isEnableSound; }
  // Also stores the choice; turning sound on restarts the last music asked
  // for from its beginning, turning it off stops the music.
  void SetIsEnableSound(bool enabled);

  void PlaySound(const std::string& audioId);
  // Stops every effect playing, whatever the id.
  void StopSound(const std::string& audioId);
  // Remembered also while sound is off, so turning it on starts this music.
  void PlayBackgroundMusic(const std::string& audioId);
  void StopBackgroundMusic();
  void PauseBackgroundMusic();
  void ResumeBackgroundMusic();

  const std::string& CurrentMusicId() const { return _currentMusicId; }

  void Awake() override;
  void Start() override;

 private:
  void callMusicSetter();
  int findAudioClipById(const std::string& audioId);
  Engine::AudioSource* addNewAudioSource(bool isLoop);

  Engine::Ref<Engine::AudioSource> _soundAudioSource;
  Engine::Ref<Engine::AudioSource> _musicLoopAudioSource;
  std::vector<AudioClipData> _audioClipData;
  bool _isEnableSound = false;
  std::string _currentMusicId;
  std::map<std::string, int> _audioClipCaches;

 public:
  static constexpr auto SceneFields = Engine::Fields(&AudioPlayer::_audioClipData);
};

}  // namespace Vesk
