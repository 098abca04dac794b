#pragma once
// Turns the page's events into the engine's, frame by frame. The game reads
// the pointer once a frame (pressed, held or released), so a tap quicker
// than a frame would press and release within one frame and shoot nothing:
// a frame therefore takes the page's events up to its first press or
// release, and the next one waits for the following frame.
#include <deque>
#include <span>
#include <vector>

#include "engine/backend/platform_event.h"
#include "engine/backends/web/web_events.h"

namespace Engine::Web {

class WebEventTranslator {
 public:
  // Where a pointer the system took away is released: far off every button
  // and column, so the drag ends and nothing is shot or pressed.
  static constexpr float kNowhere = -1e6f;

  // Adds the page's events, oldest first.
  void Add(std::span<const WebEvent> events);
  // Appends the next frame's events to out. screenHeight (pixels) turns the
  // page's top-left positions into the engine's bottom-left ones.
  void TakeFrame(float screenHeight, std::vector<PlatformEvent>& out);
  // Events held back for a later frame.
  std::size_t Waiting() const { return _waiting.size(); }

 private:
  std::deque<WebEvent> _waiting;
};

}  // namespace Engine::Web
