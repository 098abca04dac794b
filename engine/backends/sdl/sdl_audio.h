#pragma once
// The window's sound: our mixer behind an SDL audio device. Without a device
// (no sound card, no sound server) it says so once and stays silent; the game
// never fails for want of sound.
#include <SDL.h>

#include <functional>
#include <string>

#include "engine/backend/audio.h"
#include "engine/backends/sdl/sound_mixer.h"

namespace Engine {

class SdlAudio final : public Audio {
 public:
  // `warn` hears the one sentence said when there is no sound.
  explicit SdlAudio(std::function<void(const std::string&)> warn);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void Load(int id, const AudioClip& clip) override;
  void Submit(std::span<const AudioCommand> commands) override;
  bool Audible() const { return _device != 0; }

 private:
  static void Fill(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID _device = 0;
  SoundMixer _mixer;
};

}  // namespace Engine
