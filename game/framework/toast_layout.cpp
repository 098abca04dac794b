#include "game/framework/toast_layout.h"

#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_dispatcher.h"
#include "engine/ui/ui_rect.h"

namespace Vesk {
namespace {
constexpr std::size_t kLongestLine = 36;  // letters the toast holds in one line at its size
constexpr float kGap = 12;                // reference pixels between a button and the toast under it
// A toast placed lower than this many times can only be over buttons all
// the way down: it stays where the last move put it.
constexpr int kMostMoves = 8;

bool Overlap(const Engine::ScreenRect& a, const Engine::ScreenRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A tap at the button's centre reaches it: it is not under a popup.
bool Reachable(Engine::World& world, const Engine::GameObject& button, Engine::Vector2 centre) {
  for (const Engine::Graphic* hit : world.Ui().RaycastAll(centre)) {
    if (!hit->RaycastTarget) continue;
    for (const Engine::GameObject* o = hit->gameObject(); o; o = o->Parent())
      if (o == &button) return true;
    return false;
  }
  return false;
}
}  // namespace

void PlaceToastClearOfButtons(Engine::UIRect& toast, float restY, Engine::World& world) {
  toast.AnchoredPosition.y = restY;
  const float scale = toast.CanvasScale() > 0 ? toast.CanvasScale() : 1;
  for (int move = 0; move < kMostMoves; ++move) {
    const Engine::ScreenRect at = toast.GetScreenRect();
    float lowest = at.y + at.h;  // the lowest bottom edge of a covered button
    bool covers = false;
    for (const Engine::Button* button : world.FindObjectsOfType<Engine::Button>()) {
      const auto* rect = button->gameObject()->GetComponent<Engine::UIRect>();
      if (!button->Interactable || !rect || !button->gameObject()->ActiveInHierarchy()) continue;
      const Engine::ScreenRect r = rect->GetScreenRect();
      if (!Overlap(at, r) || !Reachable(world, *button->gameObject(), r.Center())) continue;
      covers = true;
      if (r.y < lowest) lowest = r.y;
    }
    if (!covers) return;
    // Screen pixels grow upwards: the toast's top goes a gap under that edge.
    toast.AnchoredPosition.y -= (at.y + at.h - lowest) / scale + kGap;
  }
}

std::string ToastLines(std::string_view text) {
  if (text.size() <= kLongestLine || text.find('\n') != std::string_view::npos) return std::string(text);
  const std::size_t middle = text.size() / 2;
  std::size_t best = std::string_view::npos;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == ' ' &&
        (best == std::string_view::npos || std::labs(static_cast<long>(i) - static_cast<long>(middle)) <
                                               std::labs(static_cast<long>(best) - static_cast<long>(middle))))
      best = i;
  if (best == std::string_view::npos) return std::string(text);
  return std::string(text.substr(0, best)) + "\n" + std::string(text.substr(best + 1));
}

}  // namespace Vesk
