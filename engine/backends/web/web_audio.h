#pragma once
// Web Audio as the browser backend plays sound. Browsers keep audio suspended
// until the first user gesture, so page.js starts it at the first pointer release
// or key press; until then, and where Web Audio is missing, playing is silent and
// no error.
#include "engine/audio/audio_clip.h"

namespace Engine::Web {

class WebAudio {
 public:
  // True once the page has a running audio context.
  static bool Running();
  // The clip's samples are copied to the page; the id stays valid for the page's life.
  static int LoadClip(const AudioClip& clip);
  // A voice id to stop or change, or 0 when nothing plays (no audio yet, unknown clip).
  static int Play(int clip, float volume, float pitch, bool loop);
  static void Stop(int voice);
  static void SetVolume(int voice, float volume);
};

}  // namespace Engine::Web
