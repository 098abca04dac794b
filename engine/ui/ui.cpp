#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_dispatcher.h"
#include "engine/ui/ui_rect.h"

namespace Engine {

float Canvas::ScaleFactor() const {
  return CanvasScaleFactor(ReferenceResolution, MatchWidthOrHeight, world().ScreenSize());
}

void Canvas::JoinSystems() { world().Ui().Join(*this); }

void Canvas::LeaveSystems() { world().Ui().Leave(*this); }

float UIRect::CanvasScale() const {
  Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
  return canvas ? canvas->ScaleFactor() : 1.0f;
}

namespace {
// Starts at the parent, so a canvas does not count itself. A switched-off canvas does not count
// either, and a live one below it is then a root.
bool HasCanvasAbove(const GameObject& o) {
  for (const GameObject* p = o.Parent(); p; p = p->Parent())
    if (Canvas* c = p->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) return true;
  return false;
}

// An object's laid-out rectangle and where the transforms above it and its
// own put it, as the drawer works them out walking down.
struct Placement {
  ScreenRect layout;
  UiTransform transform;
};
Placement PlacementOf(const GameObject& o, const ScreenRect& screen, float k) {
  const bool canvas = o.GetComponent<Canvas>() != nullptr;
  if (canvas && !HasCanvasAbove(o)) return {screen, {}};  // a root canvas covers the screen
  Placement base{screen, {}};
  if (const GameObject* p = o.Parent()) base = PlacementOf(*p, screen, k);
  ScreenRect rect = base.layout;
  Vector2 pivot{0.5f, 0.5f};
  if (const UIRect* r = canvas ? nullptr : o.GetComponent<UIRect>()) {
    rect = LayoutRect(*r, base.layout, k);
    pivot = r->Pivot;
  }
  return {rect, base.transform.Child(rect, pivot, o.transform(), k)};
}
}  // namespace

ScreenRect UIRect::GetScreenRect() const {
  ScreenRect screen{0, 0, static_cast<float>(world().ScreenSize().x), static_cast<float>(world().ScreenSize().y)};
  Placement at = PlacementOf(*gameObject(), screen, CanvasScale());
  return at.transform.Apply(at.layout);
}

void Button::OnPointerClick() {
  if (AcceptsClicks()) OnClick.Invoke();
}

bool Button::AcceptsClicks() const {
  // A release calls the handlers on the object without looking at these conditions, so each
  // handler has to test them itself. A button that is enabled but not interactable still takes the
  // click, and nothing behind it gets one.
  return Interactable && IsActiveAndEnabled() && world().Ui().IsInteractable(*gameObject());
}

void Toggle::SetIsOn(bool on) {
  // Setting the current value raises no event, so a listener may set the same value again without
  // looping. The new state is stored before the event, so listeners already read it.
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
// Nested canvases are drawn as part of the canvas above them; one that is
// switched off hides what it holds.
void CollectDrawn(GameObject& o, std::vector<Graphic*>& out, bool root) {
  // An inactive object ends its whole branch, while a graphic that is not live is only left out
  // itself and its children are still visited.
  if (!o.ActiveInHierarchy()) return;
  if (!root)
    if (const Canvas* nested = o.GetComponent<Canvas>(); nested && !nested->Enabled()) return;
  // Own graphics go in before the children's, so children are drawn over their parent.
  for (const auto& c : o.Components())
    if (auto* g = ComponentAs<Graphic>(c.get()); g && g->IsLive()) out.push_back(g);
  for (GameObject* c : o.Children()) CollectDrawn(*c, out, false);
}

// Walks the groups above an object, nearest first, up to one that ignores
// the groups above it; disabled groups do not count.
template <class F>
bool GroupsAllow(const GameObject& o, F&& allows) {
  for (const GameObject* p = &o; p; p = p->Parent())
    for (const auto& c : p->Components()) {
      auto* g = ComponentAs<CanvasGroup>(c.get());
      if (!g || !g->Enabled()) continue;
      // The group's own answer comes before its IgnoreParentGroups, so a group that shuts out its
      // parents can still refuse. With no enabled group the answer is yes.
      if (!allows(*g)) return false;
      if (g->IgnoreParentGroups) return true;
    }
  return true;
}
}  // namespace

void UiDispatcher::Join(Canvas& canvas) { _canvases.Add(canvas); }

void UiDispatcher::Leave(Canvas& canvas) { _canvases.Remove(canvas); }

bool UiDispatcher::IsInteractable(const GameObject& object) const {
  return GroupsAllow(object, [](const CanvasGroup& g) { return g.Interactable; });
}

void UiDispatcher::RootCanvases(std::vector<Canvas*>& out) const {
  out.clear();
  _canvases.ForEach([&](Component& c) {
    // The cast holds because Join is the one place that adds to the list, and it takes a Canvas.
    if (!HasCanvasAbove(*c.gameObject())) out.push_back(static_cast<Canvas*>(&c));
  });
  // Ties keep creation order (the list's own); std::sort, as a stable sort
  // would allocate every frame.
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->SortingOrder != b->SortingOrder) return a->SortingOrder < b->SortingOrder;
    // The object's serial decides first and the component's last, so even two canvases on one
    // object have a fixed order.
    if (a->gameObject()->Serial() != b->gameObject()->Serial())
      return a->gameObject()->Serial() < b->gameObject()->Serial();
    return a->Serial() < b->Serial();
  });
}

void UiDispatcher::DrawOrder(std::vector<Graphic*>& out) const {
  out.clear();
  RootCanvases(_roots);
  for (Canvas* c : _roots) CollectDrawn(*c->gameObject(), out, true);
}

std::vector<Graphic*> UiDispatcher::DrawOrder() const {
  std::vector<Graphic*> out;
  DrawOrder(out);
  return out;
}

void UiDispatcher::RaycastAll(Vector2 point, std::vector<Graphic*>& hits) const {
  hits.clear();
  DrawOrder(_drawn);
  // The last graphic drawn lies on top, so walking backwards puts the topmost hit first.
  for (auto it = _drawn.rbegin(); it != _drawn.rend(); ++it) {
    Graphic* g = *it;
    if (!g->RaycastTarget) continue;
    // A graphic without a rect on its own object cannot be hit.
    UIRect* rect = g->gameObject()->GetComponent<UIRect>();
    if (!rect || !rect->GetScreenRect().Contains(point)) continue;
    if (!GroupsAllow(*g->gameObject(), [](const CanvasGroup& cg) { return cg.BlocksRaycasts; })) continue;
    hits.push_back(g);
  }
}

std::vector<Graphic*> UiDispatcher::RaycastAll(Vector2 point) const {
  std::vector<Graphic*> hits;
  RaycastAll(point, hits);
  return hits;
}

Component* UiDispatcher::ClickHandlerFor(Graphic* topHit) const {
  // Only the topmost hit is given, so a raycast target with no handler on it or above it blocks
  // whatever lies behind. The climb lets a picture inside a button reach the button.
  if (!topHit) return nullptr;
  // The nearest handler that is enabled: a disabled one lets the click through.
  for (GameObject* o = topHit->gameObject(); o; o = o->Parent())
    for (const auto& c : o->Components())
      if (dynamic_cast<PointerClickHandler*>(c.get()) && c->IsActiveAndEnabled()) return c.get();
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
  RaycastAll(at, _hits);
  // A press over nothing is stored too, with an empty handler, so the pointer still counts as
  // down.
  Ref<Component> handler(ClickHandlerFor(_hits.empty() ? nullptr : _hits.front()));
  for (auto& [id, pressed] : _pressed)
    if (id == pointerId) {
      // A repeated press replaces the handler in place, keeping one entry per pointer and the
      // order that PressedHandler relies on.
      pressed = handler;
      return;
    }
  _pressed.emplace_back(pointerId, handler);
}

void UiDispatcher::PointerUp(int pointerId, Vector2 at) {
  auto it = std::find_if(_pressed.begin(), _pressed.end(), [&](const auto& p) { return p.first == pointerId; });
  if (it == _pressed.end()) return;
  Component* pressed = it->second.Get();
  // The handler is read first because erasing invalidates the iterator. The entry goes before any
  // handler runs, so during a click this pointer no longer counts as pressed.
  _pressed.erase(it);
  RaycastAll(at, _hits);
  Component* now = ClickHandlerFor(_hits.empty() ? nullptr : _hits.front());
  // The null test matters: a press and a release both over nothing would otherwise compare equal.
  if (!now || now != pressed) return;
  // Every click handler of that object hears the click (a button and the
  // component that plays its click sound), in the order they were added.
  for (Component* c : now->gameObject()->GetComponents<Component>())
    if (auto* handler = dynamic_cast<PointerClickHandler*>(c)) handler->OnPointerClick();
}

}  // namespace Engine
