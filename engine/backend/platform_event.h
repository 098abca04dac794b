#pragma once
// One thing that happened between two frames, as a backend reports it: pointer,
// key and text input, focus and pause of the application, a new screen size, a
// request to quit. Plain data, so every backend fills it the same way.
#include <string>
#include <utility>

#include "engine/core/math.h"

namespace Engine {

// The keys the game listens to; a backend maps its own key codes onto these and
// drops the rest. Escape is also the phone's back button.
enum class Key { Escape, Enter, Space, Backspace, Left, Right, Up, Down };

enum class PlatformEventType { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text, Focus, Pause, Resize, Quit };

struct PlatformEvent {
  PlatformEventType Type = PlatformEventType::PointerMove;
  // Pointer events: 0 is the mouse (its left button) or the first finger; each
  // further finger keeps its own id from its down to its up.
  int PointerId = 0;
  // Pointer events: screen pixels with the origin at the bottom left.
  Vector2 Position;
  Key KeyCode = Key::Escape;
  // Text: what was typed, in UTF-8.
  std::string Text;
  // Focus: gained (true) or lost; Pause: sent to the background (true) or back.
  bool On = false;
  // Resize: the new screen size in pixels.
  Vector2Int Size;

  static PlatformEvent PointerDown(int id, Vector2 at) { return Pointer(PlatformEventType::PointerDown, id, at); }
  static PlatformEvent PointerMove(int id, Vector2 at) { return Pointer(PlatformEventType::PointerMove, id, at); }
  static PlatformEvent PointerUp(int id, Vector2 at) { return Pointer(PlatformEventType::PointerUp, id, at); }
  static PlatformEvent KeyDown(Key key) { return KeyEvent(PlatformEventType::KeyDown, key); }
  static PlatformEvent KeyUp(Key key) { return KeyEvent(PlatformEventType::KeyUp, key); }
  static PlatformEvent TextInput(std::string text) {
    PlatformEvent e;
    e.Type = PlatformEventType::Text;
    e.Text = std::move(text);
    return e;
  }
  static PlatformEvent Focus(bool focused) { return Switch(PlatformEventType::Focus, focused); }
  static PlatformEvent Pause(bool paused) { return Switch(PlatformEventType::Pause, paused); }
  static PlatformEvent Resize(Vector2Int size) {
    PlatformEvent e;
    e.Type = PlatformEventType::Resize;
    e.Size = size;
    return e;
  }
  static PlatformEvent Quit() {
    PlatformEvent e;
    e.Type = PlatformEventType::Quit;
    return e;
  }

  bool IsPointer() const {
    return Type == PlatformEventType::PointerDown || Type == PlatformEventType::PointerMove ||
           Type == PlatformEventType::PointerUp;
  }
  // Pointer, key and text events are the frame's input; the others concern the application.
  bool IsInput() const {
    return IsPointer() || Type == PlatformEventType::KeyDown || Type == PlatformEventType::KeyUp ||
           Type == PlatformEventType::Text;
  }

 private:
  static PlatformEvent Pointer(PlatformEventType type, int id, Vector2 at) {
    PlatformEvent e;
    e.Type = type;
    e.PointerId = id;
    e.Position = at;
    return e;
  }
  static PlatformEvent KeyEvent(PlatformEventType type, Key key) {
    PlatformEvent e;
    e.Type = type;
    e.KeyCode = key;
    return e;
  }
  static PlatformEvent Switch(PlatformEventType type, bool on) {
    PlatformEvent e;
    e.Type = type;
    e.On = on;
    return e;
  }
};

}  // namespace Engine
