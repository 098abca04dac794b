#pragma once
// The desktop: an SDL2 window (portrait 540 x 960 points unless told
// otherwise, resizable), its renderer and sound, the real clock, and storage
// in the folders it is given. Frames follow the display: the renderer waits
// for the screen's refresh, and where it cannot, the backend sleeps so the
// game does not spin the processor. While minimised, no frames run.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/backend/frame_ticks.h"
#include "engine/backends/sdl/desktop_device.h"
#include "engine/backends/sdl/sdl_audio.h"
#include "engine/backends/sdl/sdl_events.h"
#include "engine/backends/sdl/sdl_video.h"
#include "engine/core/result.h"

namespace Engine {

struct SdlOptions {
  std::string Title = "Upshot";
  // The window's size in points, also the shape the view keeps.
  Vector2Int Window{540, 960};
  std::unique_ptr<Storage> Files;
  // Hears the one-sentence warnings (no sound, a slow renderer).
  std::function<void(const std::string&)> Warn;
};

class SdlBackend final : public Backend {
 public:
  // A failure when no window can be made.
  static Result<std::unique_ptr<SdlBackend>> Create(SdlOptions options);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Handed to the next frame after the window's own events (tests, tools).
  void Push(PlatformEvent event) { _pushed.push_back(std::move(event)); }

  void PollFrame(FrameInput& input) override;
  SdlVideo& GetVideo() override { return *_video; }
  SdlAudio& GetAudio() override { return *_audio; }
  Storage& GetStorage() override { return *_storage; }
  Device& GetDevice() override { return _device; }

 private:
  SdlBackend() = default;
  void waitForTheNextFrame();
  void waitWhileMinimised(std::vector<PlatformEvent>& events);

  SDL_Window* _window = nullptr;
  std::unique_ptr<SdlVideo> _video;
  std::unique_ptr<SdlAudio> _audio;
  std::unique_ptr<Storage> _storage;
  DesktopDevice _device;
  SdlEventTranslator _events;
  std::vector<PlatformEvent> _pushed;
  Uint64 _lastFrame = 0;
  double _framePeriod = 1.0 / 60.0;
  FrameTicks _ticks;
};

}  // namespace Engine
