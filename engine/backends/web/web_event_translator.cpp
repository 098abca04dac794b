/*
 * Queues the page's events and translates them only when a frame takes them. TakeFrame works from
 * the front and stops before a second press, release or cancel; that event and all behind it stay
 * queued, so order holds across frames.
 */
#include "engine/backends/web/web_event_translator.h"

#include <optional>

namespace Engine::Web {
namespace {

bool ChangesButton(WebEventKind kind) {
  return kind == WebEventKind::PointerDown || kind == WebEventKind::PointerUp || kind == WebEventKind::PointerCancel;
}

// A key without an engine counterpart, WebKey::Other included, gives nullopt, and Translate then
// drops the event.
std::optional<Key> ToKey(float value) {
  switch (static_cast<WebKey>(static_cast<int>(value))) {
    case WebKey::Escape:
      return Key::Escape;
    case WebKey::Enter:
      return Key::Enter;
    case WebKey::Space:
      return Key::Space;
    case WebKey::Backspace:
      return Key::Backspace;
    case WebKey::Left:
      return Key::Left;
    case WebKey::Right:
      return Key::Right;
    case WebKey::Up:
      return Key::Up;
    case WebKey::Down:
      return Key::Down;
    default:
      return std::nullopt;
  }
}

std::optional<PlatformEvent> Translate(const WebEvent& e, float screenHeight) {
  // With a screen height of 800, a page y of 100 becomes 700. The height is that of the frame
  // taking the event.
  const Vector2 at{e.X, screenHeight - e.Y};
  switch (e.Kind) {
    case WebEventKind::PointerDown:
      return PlatformEvent::PointerDown(0, at);
    case WebEventKind::PointerMove:
      return PlatformEvent::PointerMove(0, at);
    case WebEventKind::PointerUp:
      return PlatformEvent::PointerUp(0, at);
    case WebEventKind::PointerCancel:
      return PlatformEvent::PointerUp(0, {WebEventTranslator::kNowhere, WebEventTranslator::kNowhere});
    case WebEventKind::KeyDown:
    case WebEventKind::KeyUp: {
      std::optional<Key> key = ToKey(e.Value);
      if (!key) return std::nullopt;
      return e.Kind == WebEventKind::KeyDown ? PlatformEvent::KeyDown(*key) : PlatformEvent::KeyUp(*key);
    }
    case WebEventKind::Focus:
    case WebEventKind::Blur:
      return PlatformEvent::Focus(e.Kind == WebEventKind::Focus);
    case WebEventKind::Resize:
      // Written as a negated comparison so that NaN is dropped too, before the casts to int.
      if (!(e.X >= 1) || !(e.Y >= 1)) return std::nullopt;
      return PlatformEvent::Resize({static_cast<int>(e.X), static_cast<int>(e.Y)});
  }
  return std::nullopt;
}

}  // namespace

void WebEventTranslator::Add(std::span<const WebEvent> events) {
  _waiting.insert(_waiting.end(), events.begin(), events.end());
}

void WebEventTranslator::TakeFrame(float screenHeight, std::vector<PlatformEvent>& out) {
  bool changed = false;
  while (!_waiting.empty()) {
    const WebEvent& e = _waiting.front();
    if (ChangesButton(e.Kind)) {
      // Down, move, up, down in the queue take three frames: down and move, then up, then the
      // second down.
      if (changed) return;
      changed = true;
    }
    if (std::optional<PlatformEvent> event = Translate(e, screenHeight)) out.push_back(std::move(*event));
    // Popped even when nothing was translated, so an unknown key cannot block the queue; popped
    // last, because e refers to the front element.
    _waiting.pop_front();
  }
}

}  // namespace Engine::Web
