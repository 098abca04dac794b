#pragma once
// What the page saw between two frames, in order: the primary pointer, keys,
// focus and size changes, as page.js queues them; the frame drains them.
#include <vector>

namespace Engine::Web {

// The same numbers as the input part of page.js.
enum class WebEventKind : int {
  PointerDown = 1,
  PointerMove = 2,
  PointerUp = 3,
  PointerCancel = 4,  // the system took the pointer (a gesture, an alert): end the drag, shoot nothing
  KeyDown = 5,
  KeyUp = 6,
  Focus = 7,
  Blur = 8,
  Resize = 9,
};

// The keys page.js passes on; the rest of the keyboard stays with the browser.
enum class WebKey : int {
  Other = 0,
  Escape = 1,
  Enter = 2,
  Space = 3,
  Left = 4,
  Right = 5,
  Up = 6,
  Down = 7,
  Backspace = 8
};

struct WebEvent {
  WebEventKind Kind = WebEventKind::PointerMove;
  // Pointer: canvas pixels from the top left. Resize: the new backing size.
  float X = 0, Y = 0;
  // Key: a WebKey. Resize: device pixels per CSS pixel.
  float Value = 0;
};

// Every event queued since the last call, oldest first.
std::vector<WebEvent> DrainWebEvents();

}  // namespace Engine::Web
