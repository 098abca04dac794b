#pragma once
// The contract between the engine and what it runs on (headless, a desktop
// window, a browser page). A backend only deals in plain data: before each frame
// it hands over the interval, the screen and the events; after it, it takes the
// draw list and the audio commands. It never sees the world or a scene object.
// Each subsystem is a small interface of its own, so a backend can mix drivers
// and tests can swap one for its headless member.
#include "engine/backend/audio.h"
#include "engine/backend/device.h"
#include "engine/backend/frame_input.h"
#include "engine/backend/storage.h"
#include "engine/backend/video.h"

namespace Engine {

class Backend {
 public:
  virtual ~Backend() = default;
  // Fills the next frame's input. `input` comes back from the previous frame:
  // clear its events before adding the new ones.
  virtual void PollFrame(FrameInput& input) = 0;
  virtual Video& GetVideo() = 0;
  virtual Audio& GetAudio() = 0;
  virtual Storage& GetStorage() = 0;
  virtual Device& GetDevice() = 0;
};

}  // namespace Engine
