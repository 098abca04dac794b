#include "engine/backends/sdl/sdl_audio.h"

#include <fcntl.h>
#include <unistd.h>

#include <optional>

namespace Engine {
namespace {
// ALSA's library prints its own complaints on standard error when there is
// no sound card, several lines of them; the player gets our one sentence
// instead. Standard error is back as it was once this goes.
class QuietStandardError {
 public:
  QuietStandardError() : _saved(dup(2)) {
    int nowhere = open("/dev/null", O_WRONLY);
    if (_saved >= 0 && nowhere >= 0) dup2(nowhere, 2);
    if (nowhere >= 0) close(nowhere);
  }
  ~QuietStandardError() {
    if (_saved < 0) return;
    dup2(_saved, 2);
    close(_saved);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int _saved;
};
}  // namespace

SdlAudio::SdlAudio(std::function<void(const std::string&)> warn) {
  auto silent = [&](const std::string& why) {
    if (warn) warn("No sound: " + why + "; the game plays on silently.");
  };
  std::optional<QuietStandardError> quiet(std::in_place);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    quiet.reset();
    silent(std::string("SDL could not start its audio (") + SDL_GetError() + ")");
    return;
  }
  SDL_AudioSpec want{};
  want.freq = AudioClip::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;  // about 12 ms a buffer
  want.callback = &SdlAudio::Fill;
  want.userdata = this;
  SDL_AudioSpec got{};
  // SDL converts to whatever the device takes, so the mixer always sees this format.
  _device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  quiet.reset();
  if (_device == 0) {
    silent(std::string("there is no sound device (") + SDL_GetError() + ")");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(_device, 0);
}

SdlAudio::~SdlAudio() {
  if (_device == 0) return;
  SDL_CloseAudioDevice(_device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Fill(void* self, Uint8* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  audio->_mixer.Mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
}

void SdlAudio::Load(int id, const AudioClip& clip) {
  if (_device == 0) return;
  SDL_LockAudioDevice(_device);
  _mixer.Load(id, clip);
  SDL_UnlockAudioDevice(_device);
}

void SdlAudio::Submit(std::span<const AudioCommand> commands) {
  if (_device == 0 || commands.empty()) return;
  SDL_LockAudioDevice(_device);
  for (const AudioCommand& c : commands) _mixer.Apply(c);
  SDL_UnlockAudioDevice(_device);
}

}  // namespace Engine
