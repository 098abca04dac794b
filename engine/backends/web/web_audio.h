#pragma once
// Web Audio as the browser backend's sound output. Clips are copied into the
// page once, under the engine's ids; each frame's commands are played there
// on two channels (effects, music), each with its own volume. Browsers keep
// audio suspended until the first user gesture, so page.js starts it at the
// first pointer release or key press: until then effects are silent, and the
// music asked for starts once sound does. Without Web Audio all of it is
// silent, and no error.
#include "engine/backend/audio.h"

namespace Engine::Web {

class WebAudio final : public Audio {
 public:
  void Load(int id, const AudioClip& clip) override;
  void Submit(std::span<const AudioCommand> commands) override;
};

}  // namespace Engine::Web
