#include "engine/backends/web/web_audio.h"

#include <emscripten/emscripten.h>

// The page-side halves are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(int, upshot_audio_running, (), { return UpshotPage.audio.running() ? 1 : 0; });
EM_JS(int, upshot_audio_load, (const int16_t* samples, int count, int rate, int loops),
      { return UpshotPage.audio.loadClip(HEAP16.subarray(samples >> 1, (samples >> 1) + count), rate, loops != 0); });
EM_JS(int, upshot_audio_play, (int clip, double volume, double pitch, int loop),
      { return UpshotPage.audio.play(clip, volume, pitch, loop != 0); });
EM_JS(void, upshot_audio_stop, (int voice), { UpshotPage.audio.stop(voice); });
EM_JS(void, upshot_audio_volume, (int voice, double volume), { UpshotPage.audio.setVolume(voice, volume); });
// clang-format on

namespace Engine::Web {

bool WebAudio::Running() { return upshot_audio_running() != 0; }

int WebAudio::LoadClip(const AudioClip& clip) {
  return upshot_audio_load(clip.samples.data(), static_cast<int>(clip.samples.size()), AudioClip::kSampleRate,
                           clip.loops ? 1 : 0);
}

int WebAudio::Play(int clip, float volume, float pitch, bool loop) {
  return upshot_audio_play(clip, volume, pitch, loop ? 1 : 0);
}

void WebAudio::Stop(int voice) { upshot_audio_stop(voice); }
void WebAudio::SetVolume(int voice, float volume) { upshot_audio_volume(voice, volume); }

}  // namespace Engine::Web
