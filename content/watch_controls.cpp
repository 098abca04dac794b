/*
 * Builds a strip of five buttons on its own canvas, updates its look, and maps a screen point to
 * one of them. BuildWatchControls returns references that the other two functions take; each
 * reference is checked before use, so a button that is gone is skipped. Because the layer's
 * CanvasGroup blocks no raycasts, presses are found by WatchControlAt comparing rects, not by
 * button events.
 */
#include "content/watch_controls.h"

#include <utility>

#include "content/palette.h"
#include "content/ui_parts.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace Content {
namespace {
using Engine::GameObject;

constexpr float kStripHeight = 150;  // the banner's
constexpr Engine::Vector2 kButtonSize{190, 118};
// Centre to centre: buttons 190 wide leave gaps of 15, and five of them span 4 * 205 + 190 = 1010
// of the 1080 reference width.
constexpr float kStep = 205;
// A speed that is not playing is shown dimmer than the one that is.
constexpr Engine::Color kSpeedOff = Palette::Plain;
constexpr Engine::Color kSpeedOn = Palette::Go;

Engine::Image* ImageOf(const Engine::Ref<Engine::Button>& button) {
  Engine::Button* b = button.Get();
  return b ? b->gameObject()->GetComponent<Engine::Image>() : nullptr;
}
}  // namespace

WatchControls BuildWatchControls(Engine::World& w) {
  GameObject* layer = w.CreateObject("WatchControls");
  layer->SetActive(false);
  layer->AddComponent<Engine::Canvas>()->SortingOrder = kWatchLayerSortingOrder;
  layer->AddComponent<Engine::UIRect>()->Fill();
  // Neither the run's recorded taps nor anything else of the world's land here.
  layer->AddComponent<Engine::CanvasGroup>()->BlocksRaycasts = false;
  w.DontDestroyOnLoad(layer);

  GameObject* strip = UiNode(w, "Strip", layer, {{0, kStripHeight}, {0, kStripHeight / 2}, {0.5f, 0}});
  auto* stripRect = strip->GetComponent<Engine::UIRect>();
  // UiNode set both anchors to one point; spread along the bottom edge, they turn the strip's zero
  // width into the full width of the layer, while its height stays 150.
  stripRect->AnchorMin = {0, 0};
  stripRect->AnchorMax = {1, 0};
  auto* plate = strip->AddComponent<Engine::Image>();
  plate->Sprite = "";
  plate->Tint = Palette::Night;  // opaque: nothing of the banner shows through
  plate->RaycastTarget = false;

  WatchControls c;
  auto at = [&](const char* name, float slot, Engine::Color tint, const char* text) {
    return ButtonAt(w, name, strip, {kButtonSize, {slot * kStep, 0}}, TextButton(tint, text));
  };
  // Slots count from the middle, so -2 puts the centre at -410. The captions and speed tints match
  // ShowWatchState with paused false and speed 1.
  c.Back = at("WatchBackBtn", -2, Palette::Close, "BACK");
  c.PauseOrPlay = at("WatchPauseBtn", -1, Palette::Other, "PAUSE");
  c.NormalSpeed = at("WatchNormalBtn", 0, kSpeedOn, "1x");
  c.FastSpeed = at("WatchFastBtn", 1, kSpeedOff, "4x");
  c.SkipToEnd = at("WatchSkipBtn", 2, Palette::Other, "SKIP");
  if (Engine::Button* pause = c.PauseOrPlay.Get()) {
    if (GameObject* caption = pause->gameObject()->FindChild("Label"))
      c.PauseCaption = caption->GetComponent<Engine::Label>();
  }
  layer->SetActive(true);
  return c;
}

void ShowWatchState(const WatchControls& controls, bool paused, int speed) {
  if (Engine::Label* caption = controls.PauseCaption.Get()) caption->Text = paused ? "PLAY" : "PAUSE";
  // A speed other than 1 or 4 leaves both buttons dim.
  if (Engine::Image* normal = ImageOf(controls.NormalSpeed)) normal->Tint = speed == 1 ? kSpeedOn : kSpeedOff;
  if (Engine::Image* fast = ImageOf(controls.FastSpeed)) fast->Tint = speed == 4 ? kSpeedOn : kSpeedOff;
}

std::optional<WatchControl> WatchControlAt(const WatchControls& controls, Engine::Vector2 point) {
  const std::pair<const Engine::Ref<Engine::Button>*, WatchControl> all[] = {
      {&controls.Back, WatchControl::Back},
      {&controls.PauseOrPlay, WatchControl::PauseOrPlay},
      {&controls.NormalSpeed, WatchControl::NormalSpeed},
      {&controls.FastSpeed, WatchControl::FastSpeed},
      {&controls.SkipToEnd, WatchControl::SkipToEnd},
  };
  for (const auto& [button, control] : all) {
    const Engine::Button* b = button->Get();
    if (!b) continue;
    const auto* rect = b->gameObject()->GetComponent<Engine::UIRect>();
    // The first rect holding the point wins; the gaps between buttons give no control.
    if (rect && rect->GetScreenRect().Contains(point)) return control;
  }
  return std::nullopt;
}

}  // namespace Content
