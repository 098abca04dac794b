/*
 * Plays effects and looping music through two audio sources on its own object, under one on/off
 * setting kept in the player preferences. Start creates the sources and then applies the stored
 * setting; until then, calls to play or stop find no source and leave playback alone. The wanted
 * music is remembered by id even while sound is off, so switching sound on can start it.
 */
#include "game/framework/audio_player.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/framework/player_prefs.h"

namespace Vesk {

void AudioPlayer::Awake() { world().DontDestroyOnLoad(gameObject()); }

void AudioPlayer::Start() {
  _soundAudioSource = addNewAudioSource(false);
  _musicLoopAudioSource = addNewAudioSource(true);
  _musicLoopAudioSource->SetVolume(kMusicVolume);
  // Comes after both sources exist, since it starts or stops the music at once. A missing key
  // reads as 1, so sound begins switched on.
  SetIsEnableSound(PlayerPrefs::GetInt(kSoundOptionKey, 1) > 0);
}

Engine::AudioSource* AudioPlayer::addNewAudioSource(bool isLoop) {
  auto* source = gameObject()->AddComponent<Engine::AudioSource>();
  source->Channel = isLoop ? Engine::AudioChannel::Music : Engine::AudioChannel::Effects;
  source->Clip = 0;
  source->PlayOnAwake = false;
  return source;
}

void AudioPlayer::SetIsEnableSound(bool enabled) {
  _isEnableSound = enabled;
  callMusicSetter();
  PlayerPrefs::SetInt(kSoundOptionKey, enabled ? 1 : 0);
}

void AudioPlayer::callMusicSetter() {
  Engine::AudioSource* music = _musicLoopAudioSource.Get();
  if (!music) return;
  // Looked up again here because a track requested while sound was off left only its id.
  music->Clip = findAudioClipById(_currentMusicId);
  if (_isEnableSound)
    music->Play();
  else
    music->Stop();
}

void AudioPlayer::PlaySound(const std::string& audioId) {
  if (!_isEnableSound) return;
  if (Engine::AudioSource* effects = _soundAudioSource.Get()) effects->PlayOneShot(findAudioClipById(audioId), 1.0f);
}

void AudioPlayer::StopSound(const std::string& /*audioId*/) {
  if (!_isEnableSound) return;
  if (Engine::AudioSource* effects = _soundAudioSource.Get()) effects->Stop();
}

void AudioPlayer::PlayBackgroundMusic(const std::string& audioId) {
  // Stored before the sound check, so the request is not lost while sound is off.
  _currentMusicId = audioId;
  if (!_isEnableSound) return;
  Engine::AudioSource* music = _musicLoopAudioSource.Get();
  if (!music) return;
  int clip = findAudioClipById(audioId);
  if (music->Clip != clip) music->Clip = clip;
  music->Play();
}

void AudioPlayer::StopBackgroundMusic() {
  // Forgetting the id keeps a later switch-on from bringing the stopped track back.
  _currentMusicId.clear();
  if (Engine::AudioSource* music = _musicLoopAudioSource.Get()) music->Stop();
}

void AudioPlayer::PauseBackgroundMusic() {
  if (Engine::AudioSource* music = _musicLoopAudioSource.Get()) music->Pause();
}

void AudioPlayer::ResumeBackgroundMusic() {
  if (Engine::AudioSource* music = _musicLoopAudioSource.Get()) music->UnPause();
}

int AudioPlayer::findAudioClipById(const std::string& audioId) {
  if (audioId.empty()) return 0;
  if (auto cached = _audioClipCaches.find(audioId); cached != _audioClipCaches.end()) return cached->second;
  int clip = 0;
  for (const AudioClipData& entry : _audioClipData)
    if (entry.AudioId == audioId) {
      clip = entry.AudioClip;
      break;
    }
  // Misses are cached as 0 too, so an id looked up before its entry is in the list stays without a
  // clip. If ids repeat, the first entry wins.
  _audioClipCaches[audioId] = clip;
  return clip;
}

}  // namespace Vesk
