/*
 * Turns a world's canvases into quads and text in a draw list. Each root canvas, in sorted order,
 * is walked from parent to child; the walk fills _nodes with graphics, their rectangles and alpha,
 * and _looks with the colours that buttons and toggles lay over graphics. Drawing starts only when
 * that walk is over, because a control may tint a graphic that comes before or after it in the
 * tree. Both lists hold one canvas at a time, so they are cleared before each walk.
 */
#include "engine/ui/canvas_drawer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_dispatcher.h"

namespace Engine {
namespace {

// A canvas with another canvas anywhere above it is refused here, since the walk of the outer one
// reaches it; accepting both would draw it twice.
bool IsRootCanvas(const Canvas& c, const World& world) {
  const GameObject* o = c.gameObject();
  if (!o || &o->GetWorld() != &world || !c.IsActiveAndEnabled() || o->IsTemplate()) return false;
  for (const GameObject* p = o->Parent(); p; p = p->Parent())
    if (p->GetComponent<Canvas>()) return false;
  return true;
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Layout measures y up from the bottom, drawing measures it down from the top: with a target 100
// high, y 10 and height 20 give 100 - 30 = 70.
Rect TopDown(const ScreenRect& r, Vector2Int target) {
  return {r.x, static_cast<float>(target.y) - (r.y + r.h), r.w, r.h};
}

// The part of a rectangle a sprite of this aspect fills, placed by the pivot.
Rect Fitted(Rect dst, float aspect, Vector2 pivot) {
  // Written as negated comparisons so that NaN is turned away along with zero and negative sizes.
  if (!(aspect > 0) || !(dst.w > 0) || !(dst.h > 0)) return dst;
  // Too wide, so the width shrinks: 200 x 100 at aspect 1 becomes 100 wide, and pivot x 0.5 moves
  // it right by 50.
  if (dst.w / dst.h > aspect) {
    float w = dst.h * aspect;
    dst.x += (dst.w - w) * pivot.x;
    dst.w = w;
  } else {
    float h = dst.w / aspect;
    dst.y += (dst.h - h) * (1 - pivot.y);  // pivot y counts from the bottom
    dst.h = h;
  }
  return dst;
}

// A disabled control keeps its Normal colour; Disabled is for one that is enabled but can't be
// used. Pressed also needs the pointer inside `rect`, so sliding off restores Normal while the
// button is still held.
template <class Selectable>
Color StateColor(const Selectable& s, World& world, const ScreenRect& rect) {
  if (!s.Enabled()) return s.Colors.Normal;
  if (!s.Interactable || !world.Ui().IsInteractable(*s.gameObject())) return s.Colors.Disabled;
  Input& input = world.GetInput();
  bool pressed = world.Ui().PressedHandler() == &s && input.GetMouseButton(0) && rect.Contains(input.MousePosition());
  return pressed ? s.Colors.Pressed : s.Colors.Normal;
}

}  // namespace

void CanvasDrawer::Draw(World& world, Vector2Int target, DrawList& list) {
  _canvases.clear();
  for (std::size_t i = 0; i < Tracked<Canvas>::LiveCount(); ++i) {
    Canvas* c = Tracked<Canvas>::LiveAt(i);
    if (IsRootCanvas(*c, world)) _canvases.push_back(c);
  }
  // std::sort is not stable, so the creation serial settles equal sorting orders and keeps them
  // the same from frame to frame.
  std::sort(_canvases.begin(), _canvases.end(), [](const Canvas* a, const Canvas* b) {
    if (a->SortingOrder != b->SortingOrder) return a->SortingOrder < b->SortingOrder;
    return a->CreationSerial() < b->CreationSerial();
  });

  ScreenRect screen{0, 0, static_cast<float>(target.x), static_cast<float>(target.y)};
  for (Canvas* canvas : _canvases) {
    _nodes.clear();
    _looks.clear();
    float scale = CanvasScaleFactor(canvas->ReferenceResolution, canvas->MatchWidthOrHeight, target);
    Walk(world, *canvas->gameObject(), screen, scale, 1);
    for (const Node& n : _nodes) {
      Color c = Times(n.graphic->Tint, LookOf(n.graphic));
      c.a *= n.alpha;
      Rgba8 color = ToRgba8(c);
      // Tested after the conversion to 8 bits, so an alpha that converts to 0 is skipped too. This
      // is what hides the check graphic of a toggle that is off.
      if (color.a == 0) continue;
      Rect dst = TopDown(n.rect, target);
      if (auto* image = dynamic_cast<const Image*>(n.graphic)) DrawImage(*image, dst, color, scale, list);
      if (auto* label = dynamic_cast<const Label*>(n.graphic)) DrawLabel(*label, dst, color, scale, list);
    }
  }
}

// `alpha` and `rect` are passed by value, so changes reach this object and its descendants but not
// its siblings. An inactive object cuts off its whole subtree.
void CanvasDrawer::Walk(World& world, GameObject& o, ScreenRect parent, float scale, float alpha) {
  if (!o.ActiveSelf()) return;
  ScreenRect rect = parent;
  // A canvas covers its parent's rectangle (the screen, for a root canvas).
  if (!o.GetComponent<Canvas>())
    if (auto* r = o.GetComponent<UIRect>()) rect = LayoutRect(*r, parent, scale);
  // Groups get a pass of their own before graphics are collected, so component order doesn't
  // matter. Nested groups of 0.5 give 0.25, or 0.5 if the inner one ignores its parents.
  for (const auto& c : o.Components()) {
    auto* group = dynamic_cast<CanvasGroup*>(c.get());
    if (group && group->Enabled()) alpha = group->IgnoreParentGroups ? group->Alpha : alpha * group->Alpha;
  }
  for (const auto& c : o.Components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (g && g->Enabled()) _nodes.push_back({g, rect, alpha});
  }
  AddLooks(world, o, rect);
  for (GameObject* child : o.Children()) Walk(world, *child, rect, scale, alpha);
}

void CanvasDrawer::AddLooks(World& world, GameObject& o, ScreenRect rect) {
  auto targetOf = [&o](const Ref<Graphic>& chosen) -> const Graphic* {
    if (const Graphic* g = chosen.Get()) return g;
    return o.GetComponent<Graphic>();
  };
  for (const auto& c : o.Components()) {
    if (auto* b = dynamic_cast<Button*>(c.get())) {
      if (const Graphic* g = targetOf(b->TargetGraphic)) _looks.push_back({g, StateColor(*b, world, rect)});
    } else if (auto* t = dynamic_cast<Toggle*>(c.get())) {
      if (const Graphic* g = targetOf(t->TargetGraphic)) _looks.push_back({g, StateColor(*t, world, rect)});
      if (const Graphic* check = t->CheckGraphic.Get()) _looks.push_back({check, {1, 1, 1, t->IsOn() ? 1.0f : 0.0f}});
    }
  }
}

// Looks on the same graphic multiply together; with none the result is white, which leaves the
// tint unchanged.
Color CanvasDrawer::LookOf(const Graphic* g) const {
  Color m{1, 1, 1, 1};
  for (const Look& l : _looks)
    if (l.graphic == g) m = Times(m, l.multiply);
  return m;
}

void CanvasDrawer::DrawImage(const Image& image, Rect dst, Rgba8 color, float scale, DrawList& list) const {
  // Without a sprite the image is still drawn, as a plain quad with no texture.
  const Sprite* sprite = image.Sprite.empty() ? nullptr : _sprites.Find(image.Sprite);
  TextureId texture = sprite ? sprite->Texture : kNoTexture;
  Rect src = sprite ? sprite->Rect : Rect{};
  if (sprite && image.PreserveAspect && image.Type != ImageType::Sliced && src.h > 0) {
    const UIRect* r = image.gameObject()->GetComponent<UIRect>();
    dst = Fitted(dst, src.w / src.h, r ? r->Pivot : Vector2{0.5f, 0.5f});
  }

  if (image.Type == ImageType::Sliced && sprite && sprite->Border.Any()) {
    // Borders keep their texel size at the canvas's 100 pixels per unit.
    const SpriteBorder& b = sprite->Border;
    float k = scale * 100 / (sprite->PixelsPerUnit > 0 ? sprite->PixelsPerUnit : 100);
    float l = b.Left * k, r = b.Right * k, t = b.Top * k, bt = b.Bottom * k;
    // Borders wider than the rectangle shrink in proportion: 30 + 30 in a width of 40 become 20
    // each. The middle column is then empty and the loop below skips it.
    float fitX = l + r > dst.w && l + r > 0 ? dst.w / (l + r) : 1;
    float fitY = t + bt > dst.h && t + bt > 0 ? dst.h / (t + bt) : 1;
    l *= fitX, r *= fitX, t *= fitY, bt *= fitY;
    float dx[4] = {dst.x, dst.x + l, dst.x + dst.w - r, dst.x + dst.w};
    float dy[4] = {dst.y, dst.y + t, dst.y + dst.h - bt, dst.y + dst.h};
    float sx[4] = {src.x, src.x + b.Left, src.x + src.w - b.Right, src.x + src.w};
    float sy[4] = {src.y, src.y + b.Top, src.y + src.h - b.Bottom, src.y + src.h};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        if (dx[i + 1] > dx[i] && dy[j + 1] > dy[j] && sx[i + 1] > sx[i] && sy[j + 1] > sy[j])
          list.AddQuad({dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]}, texture,
                       {sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]}, color);
    return;
  }

  DrawCommand cmd{dst, src, color, texture};
  if (image.Type == ImageType::Filled) {
    float f = image.FillAmount();
    if (f <= 0) return;
    switch (image.Fill) {
      case FillMethod::Horizontal:
        // Source and destination are cut alike, so the sprite is uncovered, not squeezed: at width
        // 100, f 0.25 and origin 1, x moves by 75 and 25 remain.
        if (image.FillOrigin == 1) {
          cmd.dst.x += dst.w * (1 - f), cmd.src.x += src.w * (1 - f);
        }
        cmd.dst.w *= f, cmd.src.w *= f;
        break;
      case FillMethod::Vertical:
        if (image.FillOrigin != 1) {  // from the bottom: keep the lower part
          cmd.dst.y += dst.h * (1 - f), cmd.src.y += src.h * (1 - f);
        }
        cmd.dst.h *= f, cmd.src.h *= f;
        break;
      case FillMethod::Radial360: {
        static constexpr float kStart[4] = {0.5f, 0.25f, 0, 0.75f};  // bottom, right, top, left
        cmd.fillStart = kStart[std::clamp(image.FillOrigin, 0, 3)];
        // The sign carries the direction; unlike the straight fills, the rectangles stay whole.
        cmd.fillAmount = image.FillClockwise ? f : -f;
        break;
      }
    }
  }
  list.commands.push_back(cmd);
}

void CanvasDrawer::DrawLabel(const Label& label, Rect dst, Rgba8 color, float scale, DrawList& list) {
  TextStyle style;
  style.size = label.FontSize * scale;
  style.color = color;
  style.align = label.Align == TextAlign::Left    ? TextAlignment::Left
                : label.Align == TextAlign::Right ? TextAlignment::Right
                                                  : TextAlignment::Center;
  _text.Draw(list, label.Text, style, dst);
}

}  // namespace Engine
