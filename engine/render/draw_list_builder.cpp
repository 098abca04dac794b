/*
 * Turns the world's cameras, masks, sprites and texts into one frame's list of draw commands.
 * Build resets the list, lets each camera append its view, then adds the canvas. For each camera,
 * DrawCamera first records the mask clips, then collects the visible renderers with their world
 * poses and clips, sorts them and emits commands in that order. The masks must come before the
 * collecting, because each item looks up its clip in _masks.
 */
#include "engine/render/draw_list_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_registry.h"
#include "engine/render/sprite_renderer.h"

namespace Engine {
namespace {

// An object's place and scale in the world, in one walk up its parents.
void WorldPose(const GameObject& o, Vector3& position, Vector3& scale) {
  // Works from the object outwards, applying each parent's scale and then its offset. A child at x
  // 1 with scale 3, under a parent at x 10 with scale 2, ends at x 12 with scale 6.
  position = o.transform().LocalPosition();
  scale = o.transform().LocalScale();
  for (const GameObject* p = o.Parent(); p; p = p->Parent()) {
    Vector3 s = p->transform().LocalScale();
    position = p->transform().LocalPosition() + s.Scaled(position);
    scale = s.Scaled(scale);
  }
}

}  // namespace

// The world's live renderers of one kind (enabled, on active objects), each
// with the clip of the mask whose contents hold it.
template <class Renderer>
void DrawListBuilder::Collect(ComponentList& live, bool text) {
  live.ForEach([&](Component& c) {
    const auto& r = static_cast<const Renderer&>(c);
    if (!(r.Tint.a > 0)) return;
    Item& item =
        _items.emplace_back(Item{r.SortingLayer, r.SortingOrder, r.Serial(), &r, text, {}, {}, DrawCommand::kNoClip});
    WorldPose(*r.gameObject(), item.position, item.scale);
    if (_masks.empty()) return;
    // Starts at the object itself and climbs, so the nearest masked ancestor decides. Only that
    // one clip applies; nested masks are not intersected.
    for (const GameObject* o = r.gameObject(); o && item.clip == DrawCommand::kNoClip; o = o->Parent())
      for (const Masked& m : _masks)
        if (m.contents == o) {
          item.clip = m.clip;
          break;
        }
  });
}

void DrawListBuilder::Build(World& world, Vector2Int target, DrawList& list) {
  ComponentList& cameras = world.Rendering().Cameras;
  // The first camera clears the screen with its background.
  Rgba8 clear{0, 0, 0, 255};
  bool first = true;
  cameras.ForEach([&](Component& c) {
    if (first) clear = ToRgba8(static_cast<Camera&>(c).BackgroundColor);
    first = false;
  });
  list.Reset(target, clear);
  _text.SetScreenSize(target);
  cameras.ForEach([&](Component& c) { DrawCamera(static_cast<Camera&>(c), world, target, list); });
  _canvas.Draw(world, target, list);
}

void DrawListBuilder::SortItems() {
  auto before = [this](std::uint32_t ia, std::uint32_t ib) {
    const Item &a = _items[ia], &b = _items[ib];
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.position.z != b.position.z) return a.position.z > b.position.z;  // farther from the camera first
    return a.serial < b.serial;
  };
  // _order holds indices into _items, so last time's order can be reused only if the same serials
  // were collected in the same sequence. Then a linear is_sorted check replaces the sort, unless a
  // layer, order or depth change has put something out of place.
  bool same = _orderSerials.size() == _items.size();
  for (std::size_t i = 0; same && i < _items.size(); ++i) same = _orderSerials[i] == _items[i].serial;
  if (same && std::is_sorted(_order.begin(), _order.end(), before)) return;
  _order.resize(_items.size());
  for (std::uint32_t i = 0; i < _order.size(); ++i) _order[i] = i;
  std::sort(_order.begin(), _order.end(), before);
  _orderSerials.resize(_items.size());
  for (std::size_t i = 0; i < _items.size(); ++i) _orderSerials[i] = _items[i].serial;
}

void DrawListBuilder::DrawCamera(const Camera& camera, World& world, Vector2Int target, DrawList& list) {
  if (target.x <= 0 || target.y <= 0 || !(camera.OrthographicSize > 0)) return;
  const float w = static_cast<float>(target.x), h = static_cast<float>(target.y);
  // A target 1920 pixels high with OrthographicSize 5 gives 192 pixels per unit. A point one unit
  // above the eye lands at y 960 - 192 = 768, since pixel rows count downwards.
  const float ppu = h / (2 * camera.OrthographicSize);  // pixels per world unit
  const Vector3 eye = camera.transform().Position();
  auto screenX = [&](float x) { return (x - eye.x) * ppu + w * 0.5f; };
  auto screenY = [&](float y) { return h * 0.5f - (y - eye.y) * ppu; };

  // Rebuilt for each camera because clip rectangles are in that camera's pixels. list.clips keeps
  // growing across cameras, so the stored index counts from the start of the whole list.
  _masks.clear();
  world.Rendering().Masks.ForEach([&](Component& c) {
    const auto& mask = static_cast<const SpriteMask&>(c);
    const GameObject* contents = mask.Contents.Get();
    if (!contents) return;
    Vector3 p, s;
    WorldPose(*mask.gameObject(), p, s);
    const float mw = std::fabs(mask.Size.x * s.x) * ppu, mh = std::fabs(mask.Size.y * s.y) * ppu;
    list.clips.push_back(
        {{screenX(p.x) - mw * 0.5f, screenY(p.y) - mh * 0.5f, mw, mh}, mask.CornerFraction * std::max(mw, mh)});
    _masks.push_back({contents, static_cast<std::int32_t>(list.clips.size() - 1)});
  });
  _items.clear();
  Collect<SpriteRenderer>(world.Rendering().Sprites, false);
  Collect<TextRenderer>(world.Rendering().Texts, true);
  SortItems();

  for (const std::uint32_t index : _order) {
    const Item& item = _items[index];
    const Vector3 p = item.position, s = item.scale;
    if (item.text) {
      const auto& r = static_cast<const TextRenderer&>(*item.renderer);
      TextStyle style;
      style.size = r.CharacterSize * std::fabs(s.y) * ppu;
      style.align = r.Alignment;
      style.color = ToRgba8(r.Tint);
      // Text scaled up passes 1, text at half scale passes 0.5.
      style.floorShare = std::min(1.0f, std::fabs(s.y));
      float bw = r.BoxSize.x * std::fabs(s.x) * ppu, bh = r.BoxSize.y * std::fabs(s.y) * ppu;
      // One text may append any number of commands, or none, so the start is remembered and
      // everything added after it gets the clip.
      const std::size_t first = list.commands.size();
      _text.Draw(list, r.Text, style, {screenX(p.x) - bw * 0.5f, screenY(p.y) - bh * 0.5f, bw, bh}, r._laidOut);
      for (std::size_t i = first; i < list.commands.size(); ++i) list.commands[i].clip = item.clip;
      continue;
    }
    const auto& r = static_cast<const SpriteRenderer&>(*item.renderer);
    if (r.Sprite.empty()) continue;
    const Sprite* sprite = r.ResolvedSprite(_sprites);
    float sw = std::fabs(r.Size.x * s.x), sh = std::fabs(r.Size.y * s.y);
    Vector2 pivot = sprite ? sprite->Pivot : Vector2{0.5f, 0.5f};
    // The pivot is a fraction from the sprite's bottom left, while dst starts at its top left.
    // With pivot y 0 and height 2, the top edge lies 2 units above the position. Sizes are
    // absolute, so a negative scale does not mirror the sprite.
    Rect dst{screenX(p.x - pivot.x * sw), screenY(p.y + (1 - pivot.y) * sh), sw * ppu, sh * ppu};
    if (dst.x >= w || dst.y >= h || dst.x + dst.w <= 0 || dst.y + dst.h <= 0) continue;  // off screen
    if (sprite) {
      list.AddQuad(dst, sprite->Texture, sprite->Rect, ToRgba8(r.Tint));
    } else {
      list.AddRect(dst, ToRgba8(r.Tint));
    }
    list.commands.back().clip = item.clip;
  }
}

}  // namespace Engine
