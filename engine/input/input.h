#pragma once
// Pointers and keys as one frame sees them. Events arrive in order between
// frames (from the backend through the frame loop, or pushed by a test);
// BeginFrame makes them this frame's events and derives the per-frame state,
// which stays fixed for the whole frame. Positions are screen pixels with the
// origin at the bottom left, as the game expects.
//
// The mouse calls follow the primary pointer: the one that went down while no
// other was down (the mouse, or the first finger). Further fingers are still
// among the frame's events, each with its own pointer id.
#include <string>
#include <vector>

#include "engine/backend/platform_event.h"
#include "engine/core/math.h"

namespace Engine {

class Input {
 public:
  // Pointer, key and text events; others are ignored here.
  void Push(const PlatformEvent& event);
  void QueuePress(Vector2 position, int pointerId = 0) { Push(PlatformEvent::PointerDown(pointerId, position)); }
  void QueueMove(Vector2 position, int pointerId = 0) { Push(PlatformEvent::PointerMove(pointerId, position)); }
  void QueueRelease(Vector2 position, int pointerId = 0) { Push(PlatformEvent::PointerUp(pointerId, position)); }
  void QueueKeyDown(Key key) { Push(PlatformEvent::KeyDown(key)); }
  void QueueKeyUp(Key key) { Push(PlatformEvent::KeyUp(key)); }
  void BeginFrame();

  // This frame's events, in the order they happened.
  const std::vector<PlatformEvent>& FrameEvents() const { return _frameEvents; }

  // Down and Up are true only in the frame the button went down or up (both,
  // when it did both); held is true from the down frame until the up frame.
  bool GetMouseButtonDown(int button) const { return button == 0 && _down; }
  bool GetMouseButton(int button) const { return button == 0 && _held; }
  bool GetMouseButtonUp(int button) const { return button == 0 && _up; }
  Vector2 MousePosition() const { return _position; }
  bool GetKeyDown(Key key) const { return Contains(_keysDown, key); }
  bool GetKey(Key key) const { return Contains(_keysHeld, key); }
  bool GetKeyUp(Key key) const { return Contains(_keysUp, key); }
  // The text typed this frame.
  const std::string& InputString() const { return _text; }

 private:
  static bool Contains(const std::vector<Key>& keys, Key key);
  void Apply(const PlatformEvent& event);

  std::vector<PlatformEvent> _queue;
  std::vector<PlatformEvent> _frameEvents;
  bool _down = false, _held = false, _up = false;
  int _primary = -1;  // the pointer driving the mouse calls while it is down
  Vector2 _position;
  std::vector<Key> _keysDown, _keysHeld, _keysUp;
  std::string _text;
};

}  // namespace Engine
