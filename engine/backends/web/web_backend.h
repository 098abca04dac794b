#pragma once
// The browser backend: the page's canvas, pointer and keys, Web Audio,
// localStorage and vibration behind the engine's backend contract. Each
// animation frame the page's events become the frame's input; the page's
// pause and resume cannot wait for a frame (a hidden page may get none), so
// they are handed on the moment the page reports them.
#include <functional>
#include <memory>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/backends/web/web_audio.h"
#include "engine/backends/web/web_device.h"
#include "engine/backends/web/web_event_translator.h"
#include "engine/backends/web/web_renderer.h"
#include "engine/backends/web/web_storage.h"
#include "engine/backends/web/web_video.h"

namespace Engine::Web {

class WebBackend final : public Backend {
 public:
  static constexpr double kDefaultInterval = 1.0 / 60.0;

  explicit WebBackend(std::unique_ptr<WebStorage> storage);
  ~WebBackend() override;

  // Events from a script (the runner protocol): handed to the next frame as
  // they are, ahead of the page's own.
  void Push(PlatformEvent event);
  // Where the page's pause and resume go at once; until one is set they wait
  // for the next frame like any other event.
  void SetDeliverNow(std::function<void(const PlatformEvent&)> deliver) { _deliverNow = std::move(deliver); }
  // The next frame's interval (the animation frame's real one); frames
  // stepped without it last kDefaultInterval, as headless ones do.
  void SetNextInterval(double seconds) { _nextInterval = seconds; }
  // The page is hidden: its frames are not run.
  bool Hidden() const;

  void PollFrame(FrameInput& input) override;
  WebVideo& GetVideo() override { return _video; }
  WebAudio& GetAudio() override { return _audio; }
  WebStorage& GetStorage() override { return *_storage; }
  WebDevice& GetDevice() override { return _device; }
  // The textures and drawing of the world's graphics.
  WebRenderer& Renderer() { return _renderer; }

 private:
  void OnPause(bool paused);

  WebRenderer _renderer;  // before the video, which makes its textures through it
  WebVideo _video{_renderer};
  WebAudio _audio;
  std::unique_ptr<WebStorage> _storage;
  WebDevice _device;
  WebEventTranslator _translator;
  std::vector<PlatformEvent> _pushed;
  std::function<void(const PlatformEvent&)> _deliverNow;
  double _nextInterval = kDefaultInterval;
};

}  // namespace Engine::Web
