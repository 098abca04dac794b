/*
 * Builds each frame's input from the interval set for it, the canvas size and two event queues,
 * the pushed one first.
 */
#include "engine/backends/web/web_backend.h"

#include <utility>

#include "engine/backends/web/web_lifecycle.h"

namespace Engine::Web {

WebBackend::WebBackend(std::unique_ptr<WebStorage> storage) : _storage(std::move(storage)) {
  SetPauseHandler([this](bool paused) { OnPause(paused); });
}

// The handler captures this, so it must not outlive the backend.
WebBackend::~WebBackend() { SetPauseHandler({}); }

void WebBackend::Push(PlatformEvent event) { _pushed.push_back(std::move(event)); }

bool WebBackend::Hidden() const { return PageHidden(); }

void WebBackend::OnPause(bool paused) {
  PlatformEvent event = PlatformEvent::Pause(paused);
  if (_deliverNow)
    _deliverNow(event);
  else
    _pushed.push_back(event);
}

void WebBackend::PollFrame(FrameInput& input) {
  input.Interval = _nextInterval;
  // An interval that was set serves one frame only.
  _nextInterval = kDefaultInterval;
  input.ScreenSize = _video.ScreenSize();
  input.PixelDensity = _video.PixelDensity();
  input.Events.clear();
  // Swapping with the emptied list also leaves _pushed empty for the next frame.
  input.Events.swap(_pushed);
  _translator.Add(DrainWebEvents());
  _translator.TakeFrame(static_cast<float>(input.ScreenSize.y), input.Events);
}

}  // namespace Engine::Web
