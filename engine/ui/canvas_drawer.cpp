#include "engine/ui/canvas_drawer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <type_traits>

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

// Unique over every drawer, so a look left by one is never taken for another's.
std::uint32_t NextPass() {
  static std::atomic<std::uint32_t> passes{0};
  std::uint32_t pass = ++passes;
  return pass == 0 ? ++passes : pass;
}

// The transform in the draw list's pixels (origin top left, y down).
Rect Placed(const Rect& r, const UiTransform& t, float targetHeight) {
  float oy = targetHeight - t.scale.y * targetHeight - t.offset.y;
  float x0 = r.x * t.scale.x + t.offset.x, x1 = (r.x + r.w) * t.scale.x + t.offset.x;
  float y0 = r.y * t.scale.y + oy, y1 = (r.y + r.h) * t.scale.y + oy;
  return {std::fmin(x0, x1), std::fmin(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

// Walks the groups of one object in order, as the hit test does: the first
// that says no decides, and one that ignores the groups above ends the walk.
void ApplyGroups(const GameObject& o, const Component* rect, float& alpha, bool& interactable) {
  bool decided = false;
  for (const auto& c : o.Components()) {
    if (c.get() == rect) continue;  // the rectangle is known to be no group
    auto* group = ComponentAs<CanvasGroup>(c.get());
    if (!group || !group->Enabled()) continue;
    alpha = group->IgnoreParentGroups ? group->Alpha : alpha * group->Alpha;
    if (decided) continue;
    if (!group->Interactable) {
      interactable = false;
      decided = true;
    } else if (group->IgnoreParentGroups) {
      interactable = true;
      decided = true;
    }
  }
}

}  // namespace

void CanvasDrawer::Draw(World& world, Vector2Int target, DrawList& list) {
  // The same canvases, in the same order, as the hit test walks.
  world.Ui().RootCanvases(_canvases);
  _world = &world;
  _pass = NextPass();

  const ScreenRect screen{0, 0, static_cast<float>(target.x), static_cast<float>(target.y)};
  const float height = static_cast<float>(target.y);
  for (Canvas* canvas : _canvases) {
    _nodes.clear();
    _scale = CanvasScaleFactor(canvas->ReferenceResolution, canvas->MatchWidthOrHeight, target);
    Walk(*canvas->gameObject(), screen, {}, {}, true);
    for (const Node& n : _nodes) {
      Color c = n.graphic->Tint;
      if (n.graphic->_lookPass == _pass) c = Times(c, n.graphic->_look);
      c.a *= n.alpha;
      Rgba8 color = ToRgba8(c);
      if (color.a == 0) continue;
      // Drawn as laid out, then its commands moved and scaled to where the
      // transforms put them: text and borders scale with the element, as a
      // picture does, and text keeps the size it is laid out at.
      const std::size_t first = list.commands.size();
      Rect dst = TopDown(n.rect, target);
      if (n.image) DrawImage(*n.image, dst, color, list);
      if (n.label) DrawLabel(*n.label, dst, color, list);
      if (n.placed.IsIdentity()) continue;
      for (std::size_t i = first; i < list.commands.size(); ++i)
        list.commands[i].dst = Placed(list.commands[i].dst, n.placed, height);
    }
  }
  _world = nullptr;
}

void CanvasDrawer::Walk(GameObject& o, const ScreenRect& parent, const UiTransform& above, Inherited inherited,
                        bool rootCanvas) {
  if (!o.ActiveSelf()) return;
  ScreenRect rect = parent;
  Vector2 pivot{0.5f, 0.5f};
  // A canvas covers its parent's rectangle (the screen, for a root canvas);
  // a nested canvas switched off hides what it holds.
  const Canvas* nested = o.GetComponent<Canvas>();
  const UIRect* laidOut = nested ? nullptr : o.GetComponent<UIRect>();
  if (nested) {
    if (!nested->Enabled()) return;
  } else if (laidOut) {
    rect = LayoutRect(*laidOut, parent, _scale);
    pivot = laidOut->Pivot;
  }
  // A root canvas is the screen, whatever its object's transform says.
  const UiTransform placed = rootCanvas ? above : above.Child(rect, pivot, o.transform(), _scale);
  // Nothing under a zero scale shows (a zoom's first frame).
  if (placed.scale.x == 0 || placed.scale.y == 0) return;
  ApplyGroups(o, laidOut, inherited.alpha, inherited.interactable);
  for (const auto& c : o.Components()) {
    Component* component = c.get();
    // Most elements are a rectangle and a graphic: the rectangle is known to
    // be nothing drawn, and an image is no label.
    if (component == laidOut || component == nested) continue;
    if (auto* g = ComponentAs<Graphic>(component)) {
      if (g->Enabled()) {
        const Image* image = ComponentAs<Image>(component);
        _nodes.push_back({g, image, image ? nullptr : ComponentAs<Label>(component), rect, placed, inherited.alpha});
      }
    } else if (auto* b = ComponentAs<Button>(component)) {
      AddLooks(*b, o, placed.Apply(rect), inherited.interactable);
    } else if (auto* t = ComponentAs<Toggle>(component)) {
      AddLooks(*t, o, placed.Apply(rect), inherited.interactable);
    }
  }
  for (GameObject* child : o.Children()) Walk(*child, rect, placed, inherited, false);
}

template <class Selectable>
void CanvasDrawer::AddLooks(const Selectable& s, GameObject& o, const ScreenRect& drawn, bool interactable) {
  const Graphic* target = s.TargetGraphic.Get();
  if (!target) target = o.GetComponent<Graphic>();
  auto multiply = [this](const Graphic* g, Color by) {
    if (g->_lookPass != _pass) {
      g->_look = {1, 1, 1, 1};
      g->_lookPass = _pass;
    }
    g->_look = Times(g->_look, by);
  };
  if (target) {
    Color state = s.Colors.Normal;
    if (s.Enabled()) {
      if (!s.Interactable || !interactable) {
        state = s.Colors.Disabled;
      } else if (_world->Ui().PressedHandler() == &s) {
        Input& input = _world->GetInput();
        if (input.GetMouseButton(0) && drawn.Contains(input.MousePosition())) state = s.Colors.Pressed;
      }
    }
    multiply(target, state);
  }
  if constexpr (std::is_same_v<Selectable, Toggle>)
    if (const Graphic* check = s.CheckGraphic.Get()) multiply(check, {1, 1, 1, s.IsOn() ? 1.0f : 0.0f});
}

void CanvasDrawer::DrawImage(const Image& image, Rect dst, Rgba8 color, DrawList& list) const {
  const float scale = _scale;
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
        cmd.fillAmount = image.FillClockwise ? f : -f;
        break;
      }
    }
  }
  list.commands.push_back(cmd);
}

void CanvasDrawer::DrawLabel(const Label& label, Rect dst, Rgba8 color, DrawList& list) {
  TextStyle style;
  style.size = label.FontSize * _scale;
  style.color = color;
  style.align = label.Align == TextAlign::Left    ? TextAlignment::Left
                : label.Align == TextAlign::Right ? TextAlignment::Right
                                                  : TextAlignment::Center;
  _text.Draw(list, label.Text, style, dst, label._laidOut);
}

}  // namespace Engine
