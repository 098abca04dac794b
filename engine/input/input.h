#pragma once
// The primary pointer and the keys, as one frame sees them. The backend
// queues what happened between frames; BeginFrame turns the queue into this
// frame's state, which stays fixed for the whole frame. Positions are screen
// pixels with the origin at the bottom left, as the game expects.
#include <vector>

#include "engine/core/math.h"

namespace Engine {

enum class Key { Escape };

class Input {
 public:
  void QueuePress(Vector2 position);
  void QueueMove(Vector2 position);
  void QueueRelease(Vector2 position);
  void QueueKeyDown(Key key);
  void BeginFrame();

  bool GetMouseButtonDown(int button) const { return button == 0 && _down; }
  bool GetMouseButton(int button) const { return button == 0 && _held; }
  bool GetMouseButtonUp(int button) const { return button == 0 && _up; }
  Vector2 MousePosition() const { return _position; }
  bool GetKeyDown(Key key) const;

 private:
  enum class Kind { Press, Move, Release, KeyDown };
  struct Pending {
    Kind kind;
    Vector2 position;
    Key key;
  };
  std::vector<Pending> _queue;
  bool _down = false, _held = false, _up = false;
  bool _pressed = false;  // the button's state across frames
  Vector2 _position;
  std::vector<Key> _keysDown;
};

}  // namespace Engine
