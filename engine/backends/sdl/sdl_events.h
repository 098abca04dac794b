#pragma once
// SDL's events as the engine's: the mouse and touch fingers as pointers (the
// mouse's left button, or the first finger, is pointer 0; SDL's copies of
// touches as mouse events are dropped, so a tap is one press), the game's
// keys, Ctrl+Q and closing the window as quit, focus, and minimising as the
// application's pause. Positions become view pixels from the bottom left.
#include <SDL.h>

#include <map>
#include <vector>

#include "engine/backend/platform_event.h"
#include "engine/backends/sdl/letterbox.h"

namespace Engine {

class SdlEventTranslator {
 public:
  // The view in drawable pixels, and drawable pixels per window point.
  void SetView(const ViewRect& view, float density, Vector2Int drawable) {
    _view = view;
    _density = density;
    _drawable = drawable;
  }
  // Appends what one SDL event means to the game (often nothing).
  void Translate(const SDL_Event& event, std::vector<PlatformEvent>& out);
  bool Minimised() const { return _minimised; }

 private:
  void mouse(const SDL_Event& e, std::vector<PlatformEvent>& out);
  void finger(const SDL_Event& e, std::vector<PlatformEvent>& out);
  void key(const SDL_KeyboardEvent& e, std::vector<PlatformEvent>& out);
  void window(const SDL_WindowEvent& e, std::vector<PlatformEvent>& out);
  void pause(bool paused, std::vector<PlatformEvent>& out);
  Vector2 fromWindowPoint(int x, int y) const;
  int freePointerId() const;

  ViewRect _view;
  float _density = 1;
  Vector2Int _drawable;
  bool _mouseDown = false;
  std::map<SDL_FingerID, int> _fingers;  // finger -> pointer id, while down
  bool _minimised = false;
  bool _paused = false;
};

}  // namespace Engine
