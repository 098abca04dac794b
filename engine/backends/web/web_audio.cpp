/*
 * Passes sound work to the page's audio object, which does the playing; nothing is mixed here.
 * Load hands over a clip's samples under an id, and later commands name the clip by that id alone.
 */
#include "engine/backends/web/web_audio.h"

#include <emscripten/emscripten.h>

// The page-side halves are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(void, upshot_audio_load, (int id, const int16_t* samples, int count, int rate, int loops), {
  UpshotPage.audio.loadClip(id, HEAP16.subarray(samples >> 1, (samples >> 1) + count), rate, loops !== 0);
});
EM_JS(void, upshot_audio_play, (int id, double volume), { UpshotPage.audio.playClip(id, volume); });
EM_JS(void, upshot_audio_music, (int id), { UpshotPage.audio.playMusic(id); });
EM_JS(void, upshot_audio_stop_music, (), { UpshotPage.audio.stopMusic(); });
EM_JS(void, upshot_audio_stop_clips, (), { UpshotPage.audio.stopClips(); });
EM_JS(void, upshot_audio_pause_music, (), { UpshotPage.audio.pauseMusic(); });
EM_JS(void, upshot_audio_resume_music, (), { UpshotPage.audio.resumeMusic(); });
EM_JS(void, upshot_audio_volume, (int music, double volume), { UpshotPage.audio.setVolume(music !== 0, volume); });
// clang-format on

namespace Engine::Web {

// The samples cross as a byte address, which the bridge halves to index 16-bit memory: address
// 4096 with 3 samples covers elements 2048 to 2050. That range is a view of the module's memory,
// not a copy.
void WebAudio::Load(int id, const AudioClip& clip) {
  upshot_audio_load(id, clip.samples.data(), static_cast<int>(clip.samples.size()), AudioClip::kSampleRate,
                    clip.loops ? 1 : 0);
}

// Commands go out one by one in list order, so a stop followed by a play leaves the new sound
// running.
void WebAudio::Submit(std::span<const AudioCommand> commands) {
  for (const AudioCommand& c : commands) {
    switch (c.Kind) {
      case AudioCommand::Type::PlayClip:
        // The volume is handed on as it stands, with no clamping on this side.
        upshot_audio_play(c.Clip, c.Volume);
        break;
      case AudioCommand::Type::PlayMusic:
        upshot_audio_music(c.Clip);
        break;
      case AudioCommand::Type::StopMusic:
        upshot_audio_stop_music();
        break;
      case AudioCommand::Type::SetVolume:
        // The channel crosses as a flag: 1 for music, 0 for anything else.
        upshot_audio_volume(c.Channel == AudioChannel::Music ? 1 : 0, c.Volume);
        break;
      case AudioCommand::Type::StopClips:
        upshot_audio_stop_clips();
        break;
      case AudioCommand::Type::PauseMusic:
        upshot_audio_pause_music();
        break;
      case AudioCommand::Type::ResumeMusic:
        upshot_audio_resume_music();
        break;
    }
  }
}

}  // namespace Engine::Web
