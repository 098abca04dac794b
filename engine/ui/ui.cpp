#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_dispatcher.h"
#include "engine/ui/ui_rect.h"

namespace Engine {

float Canvas::ScaleFactor() const {
  Vector2Int s = world().ScreenSize();
  if (ReferenceResolution.x <= 0 || ReferenceResolution.y <= 0 || s.x <= 0 || s.y <= 0) return 1;
  float lw = std::log2(static_cast<float>(s.x) / ReferenceResolution.x);
  float lh = std::log2(static_cast<float>(s.y) / ReferenceResolution.y);
  return std::exp2(lw + (lh - lw) * MatchWidthOrHeight);
}

float UIRect::CanvasScale() const {
  Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
  return canvas ? canvas->ScaleFactor() : 1.0f;
}

ScreenRect UIRect::GetScreenRect() const {
  ScreenRect parent{0, 0, static_cast<float>(world().ScreenSize().x), static_cast<float>(world().ScreenSize().y)};
  GameObject* p = gameObject()->Parent();
  UIRect* parentRect = p ? p->GetComponentInParent<UIRect>() : nullptr;
  if (parentRect && !gameObject()->GetComponent<Canvas>()) parent = parentRect->GetScreenRect();
  if (gameObject()->GetComponent<Canvas>()) return parent;  // a canvas covers the screen
  float k = CanvasScale();
  float ax0 = parent.x + parent.w * AnchorMin.x, ax1 = parent.x + parent.w * AnchorMax.x;
  float ay0 = parent.y + parent.h * AnchorMin.y, ay1 = parent.y + parent.h * AnchorMax.y;
  float w = (ax1 - ax0) + SizeDelta.x * k;
  float h = (ay1 - ay0) + SizeDelta.y * k;
  float px = ax0 + (ax1 - ax0) * Pivot.x + AnchoredPosition.x * k;
  float py = ay0 + (ay1 - ay0) * Pivot.y + AnchoredPosition.y * k;
  return {px - w * Pivot.x, py - h * Pivot.y, w, h};
}

void Button::OnPointerClick() {
  if (AcceptsClicks()) OnClick.Invoke();
}

bool Button::AcceptsClicks() const {
  return Interactable && IsActiveAndEnabled() && world().Ui().IsInteractable(*gameObject());
}

void Toggle::SetIsOn(bool on) {
  if (on == _isOn) return;
  _isOn = on;
  OnValueChanged.Invoke(on);
}

void Toggle::OnPointerClick() {
  if (AcceptsClicks()) SetIsOn(!_isOn);
}

bool Toggle::AcceptsClicks() const {
  return Interactable && IsActiveAndEnabled() && world().Ui().IsInteractable(*gameObject());
}

namespace {
void CollectDrawn(GameObject& o, std::vector<Graphic*>& out) {
  if (!o.ActiveInHierarchy()) return;
  for (Graphic* g : o.GetComponents<Graphic>())
    if (g->Enabled()) out.push_back(g);
  for (GameObject* c : o.Children()) CollectDrawn(*c, out);
}

bool BlocksRaycasts(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->Parent())
    if (CanvasGroup* g = p->GetComponent<CanvasGroup>()) {
      if (!g->BlocksRaycasts) return false;
      if (g->IgnoreParentGroups) return true;
    }
  return true;
}
}  // namespace

bool UiDispatcher::IsInteractable(const GameObject& object) const {
  for (const GameObject* p = &object; p; p = p->Parent())
    if (CanvasGroup* g = p->GetComponent<CanvasGroup>()) {
      if (!g->Interactable) return false;
      if (g->IgnoreParentGroups) return true;
    }
  return true;
}

std::vector<Graphic*> UiDispatcher::DrawOrder() const {
  std::vector<Canvas*> canvases;
  for (Canvas* c : _world.FindObjectsOfType<Canvas>())
    if (c->Enabled() && !c->gameObject()->Parent()) canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->SortingOrder < b->SortingOrder; });
  std::vector<Graphic*> out;
  for (Canvas* c : canvases) CollectDrawn(*c->gameObject(), out);
  return out;
}

std::vector<Graphic*> UiDispatcher::RaycastAll(Vector2 point) const {
  std::vector<Graphic*> drawn = DrawOrder();
  std::vector<Graphic*> hits;
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    Graphic* g = *it;
    if (!g->RaycastTarget) continue;
    UIRect* rect = g->gameObject()->GetComponent<UIRect>();
    if (!rect || !rect->GetScreenRect().Contains(point)) continue;
    if (!BlocksRaycasts(*g->gameObject())) continue;
    hits.push_back(g);
  }
  return hits;
}

Component* UiDispatcher::ClickHandlerFor(Graphic* topHit) const {
  if (!topHit) return nullptr;
  for (GameObject* o = topHit->gameObject(); o; o = o->Parent())
    for (Component* c : o->GetComponents<Component>())
      if (dynamic_cast<PointerClickHandler*>(c)) return c;
  return nullptr;
}

void UiDispatcher::Dispatch() {
  for (const PlatformEvent& e : _world.GetInput().FrameEvents()) {
    if (e.Type == PlatformEventType::PointerDown)
      PointerDown(e.PointerId, e.Position);
    else if (e.Type == PlatformEventType::PointerUp)
      PointerUp(e.PointerId, e.Position);
  }
}

void UiDispatcher::PointerDown(int pointerId, Vector2 at) {
  auto hits = RaycastAll(at);
  Ref<Component> handler(ClickHandlerFor(hits.empty() ? nullptr : hits.front()));
  for (auto& [id, pressed] : _pressed)
    if (id == pointerId) {
      pressed = handler;
      return;
    }
  _pressed.emplace_back(pointerId, handler);
}

void UiDispatcher::PointerUp(int pointerId, Vector2 at) {
  auto it = std::find_if(_pressed.begin(), _pressed.end(), [&](const auto& p) { return p.first == pointerId; });
  if (it == _pressed.end()) return;
  Component* pressed = it->second.Get();
  _pressed.erase(it);
  auto hits = RaycastAll(at);
  Component* now = ClickHandlerFor(hits.empty() ? nullptr : hits.front());
  if (!now || now != pressed) return;
  // Every click handler of that object hears the click (a button and the
  // component that plays its click sound), in the order they were added.
  for (Component* c : now->gameObject()->GetComponents<Component>())
    if (auto* handler = dynamic_cast<PointerClickHandler*>(c)) handler->OnPointerClick();
}

}  // namespace Engine
