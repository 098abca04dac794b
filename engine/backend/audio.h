#pragma once
// A backend's sound output: clips handed over once, then commands every frame.
#include <span>

#include "engine/audio/audio_clip.h"
#include "engine/backend/audio_command.h"

namespace Engine {

class Audio {
 public:
  virtual ~Audio() = default;
  // Keeps a copy of the clip under this id for later PlayClip and PlayMusic
  // commands; a second Load of an id replaces the clip.
  virtual void Load(int id, const AudioClip& clip) = 0;
  // The frame's commands, in the order they were given.
  virtual void Submit(std::span<const AudioCommand> commands) = 0;
};

}  // namespace Engine
