/*
 * Turns one SDL event at a time into zero or more engine events, appended to the caller's list in
 * the order they come. Translate picks a helper by event type, and the pointer helpers map
 * positions through the view last given to SetView. The held mouse button and the finger map live
 * across calls, so a release is reported only after the press it belongs to. Minimising and the
 * system's background events both end in pause, which passes on changes alone.
 */
#include "engine/backends/sdl/sdl_events.h"

namespace Engine {
namespace {
// The keys the game knows; others are dropped.
bool MapKey(SDL_Keycode code, Key& key) {
  switch (code) {
    case SDLK_ESCAPE:
    // The system's Back key, such as Android's, acts as Escape.
    case SDLK_AC_BACK:
      key = Key::Escape;
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      key = Key::Enter;
      return true;
    case SDLK_SPACE:
      key = Key::Space;
      return true;
    case SDLK_BACKSPACE:
      key = Key::Backspace;
      return true;
    case SDLK_LEFT:
      key = Key::Left;
      return true;
    case SDLK_RIGHT:
      key = Key::Right;
      return true;
    case SDLK_UP:
      key = Key::Up;
      return true;
    case SDLK_DOWN:
      key = Key::Down;
      return true;
    default:
      return false;
  }
}

// Held arrows keep moving; a held Space or Enter must not shoot again.
bool Repeats(Key key) { return key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down; }
}  // namespace

// The mouse is reported in window points but the view is in drawable pixels, so the density comes
// first: at density 2, x = 100 becomes 200 before the view is applied.
Vector2 SdlEventTranslator::fromWindowPoint(int x, int y) const {
  return ToViewPoint(_view, static_cast<float>(x) * _density, static_cast<float>(y) * _density);
}

// Finds the lowest id no finger holds, leaving 0 out while the mouse button is down. With fingers
// on 0 and 2 it returns 1. The loop ends because the map is finite.
int SdlEventTranslator::freePointerId() const {
  for (int id = _mouseDown ? 1 : 0;; ++id) {
    bool taken = false;
    for (const auto& [finger, used] : _fingers) taken |= used == id;
    if (!taken) return id;
  }
}

void SdlEventTranslator::Translate(const SDL_Event& e, std::vector<PlatformEvent>& out) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      mouse(e, out);
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      finger(e, out);
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      key(e.key, out);
      return;
    case SDL_TEXTINPUT:
      out.push_back(PlatformEvent::TextInput(e.text.text));
      return;
    case SDL_WINDOWEVENT:
      window(e.window, out);
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      pause(true, out);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      pause(false, out);
      return;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      out.push_back(PlatformEvent::Quit());
      return;
    default:
      return;
  }
}

void SdlEventTranslator::mouse(const SDL_Event& e, std::vector<PlatformEvent>& out) {
  // A touch arrives as finger events; SDL's mouse copy of it would press twice.
  if (e.type == SDL_MOUSEMOTION) {
    if (e.motion.which == SDL_TOUCH_MOUSEID) return;
    // Moves are passed on whether or not the button is held, so hovering also reaches the game.
    out.push_back(PlatformEvent::PointerMove(0, fromWindowPoint(e.motion.x, e.motion.y)));
    return;
  }
  if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
  Vector2 at = fromWindowPoint(e.button.x, e.button.y);
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    if (_mouseDown) return;
    _mouseDown = true;
    out.push_back(PlatformEvent::PointerDown(0, at));
  } else {
    // A release whose press was not taken here would leave the game with an up and no down.
    if (!_mouseDown) return;
    _mouseDown = false;
    out.push_back(PlatformEvent::PointerUp(0, at));
  }
}

void SdlEventTranslator::finger(const SDL_Event& e, std::vector<PlatformEvent>& out) {
  const SDL_TouchFingerEvent& f = e.tfinger;
  // Finger positions are fractions of the window.
  Vector2 at = ToViewPoint(_view, f.x * static_cast<float>(_drawable.x), f.y * static_cast<float>(_drawable.y));
  auto it = _fingers.find(f.fingerId);
  if (e.type == SDL_FINGERDOWN) {
    // A second down for a finger already tracked is dropped, so it keeps its id until it lifts.
    if (it != _fingers.end()) return;
    int id = freePointerId();
    _fingers[f.fingerId] = id;
    out.push_back(PlatformEvent::PointerDown(id, at));
    return;
  }
  if (it == _fingers.end()) return;
  // The id is copied out because the erase below invalidates the iterator; after it the id is free
  // for the next finger.
  int id = it->second;
  if (e.type == SDL_FINGERMOTION) {
    out.push_back(PlatformEvent::PointerMove(id, at));
    return;
  }
  _fingers.erase(it);
  out.push_back(PlatformEvent::PointerUp(id, at));
}

void SdlEventTranslator::key(const SDL_KeyboardEvent& e, std::vector<PlatformEvent>& out) {
  // Tested before MapKey, which does not know Q and would drop it.
  if (e.type == SDL_KEYDOWN && e.keysym.sym == SDLK_q && (e.keysym.mod & KMOD_CTRL)) {
    out.push_back(PlatformEvent::Quit());
    return;
  }
  Key key;
  if (!MapKey(e.keysym.sym, key)) return;
  if (e.repeat && !Repeats(key)) return;
  out.push_back(e.type == SDL_KEYDOWN ? PlatformEvent::KeyDown(key) : PlatformEvent::KeyUp(key));
}

void SdlEventTranslator::window(const SDL_WindowEvent& e, std::vector<PlatformEvent>& out) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      out.push_back(PlatformEvent::Focus(true));
      return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      out.push_back(PlatformEvent::Focus(false));
      return;
    case SDL_WINDOWEVENT_MINIMIZED:
      _minimised = true;
      pause(true, out);
      return;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      // These also arrive for a window that was not minimised, as when it is first shown; they
      // must not end a pause the system began.
      if (!_minimised) return;
      _minimised = false;
      pause(false, out);
      return;
    case SDL_WINDOWEVENT_CLOSE:
      out.push_back(PlatformEvent::Quit());
      return;
    default:
      return;
  }
}

void SdlEventTranslator::pause(bool paused, std::vector<PlatformEvent>& out) {
  // The window and the system may both report one change.
  if (paused == _paused) return;
  _paused = paused;
  out.push_back(PlatformEvent::Pause(paused));
}

}  // namespace Engine
