#include "engine/input/input.h"

#include <algorithm>

namespace Engine {

void Input::QueuePress(Vector2 position) { _queue.push_back({Kind::Press, position, Key::Escape}); }
void Input::QueueMove(Vector2 position) { _queue.push_back({Kind::Move, position, Key::Escape}); }
void Input::QueueRelease(Vector2 position) { _queue.push_back({Kind::Release, position, Key::Escape}); }
void Input::QueueKeyDown(Key key) { _queue.push_back({Kind::KeyDown, {}, key}); }

void Input::BeginFrame() {
  _down = _up = false;
  _keysDown.clear();
  for (const Pending& p : _queue) {
    switch (p.kind) {
      case Kind::Press:
        if (!_pressed) _down = true;
        _pressed = true;
        _position = p.position;
        break;
      case Kind::Move:
        _position = p.position;
        break;
      case Kind::Release:
        if (_pressed) _up = true;
        _pressed = false;
        _position = p.position;
        break;
      case Kind::KeyDown:
        _keysDown.push_back(p.key);
        break;
    }
  }
  _queue.clear();
  _held = _pressed;
}

bool Input::GetKeyDown(Key key) const { return std::find(_keysDown.begin(), _keysDown.end(), key) != _keysDown.end(); }

}  // namespace Engine
