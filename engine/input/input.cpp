/*
 * Queues input events between frames and turns them into one frame's state. BeginFrame clears the
 * last frame's edges and text, takes over the queue and applies its events in order.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace Engine {

void Input::Push(const PlatformEvent& event) {
  if (event.IsInput()) _queue.push_back(event);
}

void Input::BeginFrame() {
  _down = _up = false;
  _keysDown.clear();
  _keysUp.clear();
  _text.clear();
  // Swapping keeps both buffers' memory from frame to frame.
  _frameEvents.clear();
  // The clear above must come first: the swap hands that buffer to the queue, and old events left
  // in it would be applied again next frame.
  _frameEvents.swap(_queue);
  for (const PlatformEvent& e : _frameEvents) Apply(e);
  // Taken after the last event, so a press and release within one frame leaves down and up true
  // but held false.
  _held = _primary >= 0;
}

void Input::Apply(const PlatformEvent& e) {
  switch (e.Type) {
    case PlatformEventType::PointerDown:
      if (_primary >= 0) return;
      _primary = e.PointerId;
      _down = true;
      _position = e.Position;
      return;
    case PlatformEventType::PointerMove:
      // A mouse moves with no button down too; another finger does not move the mouse.
      if (_primary < 0 || _primary == e.PointerId) _position = e.Position;
      return;
    case PlatformEventType::PointerUp:
      if (_primary != e.PointerId) return;
      _primary = -1;
      _up = true;
      _position = e.Position;
      return;
    case PlatformEventType::KeyDown:
      _keysDown.push_back(e.KeyCode);
      if (!Contains(_keysHeld, e.KeyCode)) _keysHeld.push_back(e.KeyCode);
      return;
    case PlatformEventType::KeyUp:
      _keysUp.push_back(e.KeyCode);
      std::erase(_keysHeld, e.KeyCode);
      return;
    case PlatformEventType::Text:
      _text += e.Text;
      return;
    default:
      return;
  }
}

bool Input::Contains(const std::vector<Key>& keys, Key key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace Engine
