/*
 * Turns a world into one frame's draw list. The first active camera's background becomes the clear
 * colour, each active camera then adds the visible sprites and texts in sorted order, and the
 * canvas is drawn last, over them all. World units with y up become target pixels with y down on
 * the way. The camera list is kept between frames, while _items is a scratch buffer refilled for
 * each camera.
 */
#include "engine/render/draw_list_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace Engine {
namespace {

// The live lists are not kept per world, so renderers of other worlds, and those on templates, are
// turned away here.
bool Drawn(const Component& c, const World& world) {
  const GameObject* o = c.gameObject();
  return o && &o->GetWorld() == &world && c.IsActiveAndEnabled() && !o->IsTemplate();
}

template <class Renderer, class Item>
void Collect(const World& world, bool text, std::vector<Item>& items) {
  for (std::size_t i = 0; i < Tracked<Renderer>::LiveCount(); ++i) {
    Renderer* r = Tracked<Renderer>::LiveAt(i);
    // Written as a negated test so that a NaN alpha is skipped along with zero and negative ones.
    if (!Drawn(*r, world) || !(r->Tint.a > 0)) continue;
    items.push_back({r->SortingLayer, r->SortingOrder, r->transform().Position().z, r->CreationSerial(), r, text});
  }
}

}  // namespace

// Cameras are found by a scan of the world, which allocates; it is redone
// only when objects come or go or the scene changes, so a steady frame
// does not scan.
void DrawListBuilder::FindCameras(World& world) {
  // Checking each reference catches a camera destroyed while another object was made, which leaves
  // the object count unchanged.
  bool same = _camerasWorld == &world && _camerasScene == world.ActiveSceneName() &&
              _camerasObjectCount == ObjectTable::LiveCount() &&
              std::all_of(_cameras.begin(), _cameras.end(), [](const Ref<Camera>& c) { return bool(c); });
  if (same) return;
  _cameras.clear();
  for (Camera* c : world.FindObjectsOfType<Camera>()) _cameras.emplace_back(c);
  _camerasWorld = &world;
  _camerasScene = world.ActiveSceneName();
  _camerasObjectCount = ObjectTable::LiveCount();
}

void DrawListBuilder::Build(World& world, Vector2Int target, DrawList& list) {
  FindCameras(world);
  Rgba8 clear{0, 0, 0, 255};
  for (const Ref<Camera>& ref : _cameras)
    if (Camera* c = ref.Get(); c && c->IsActiveAndEnabled()) {
      clear = ToRgba8(c->BackgroundColor);
      break;
    }
  list.Reset(target, clear);
  for (const Ref<Camera>& ref : _cameras)
    if (Camera* c = ref.Get(); c && c->IsActiveAndEnabled()) DrawCamera(*c, world, target, list);
  _canvas.Draw(world, target, list);
}

void DrawListBuilder::DrawCamera(const Camera& camera, World& world, Vector2Int target, DrawList& list) {
  // The negated test also refuses a NaN size, and a zero one would make ppu below divide by zero.
  if (target.x <= 0 || target.y <= 0 || !(camera.OrthographicSize > 0)) return;
  _items.clear();
  Collect<SpriteRenderer>(world, false, _items);
  Collect<TextRenderer>(world, true, _items);
  // std::sort is not stable, so the creation serial settles the last ties; without it, equal
  // sprites could swap places between frames.
  std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;  // farther from the camera first
    return a.serial < b.serial;
  });

  const float w = static_cast<float>(target.x), h = static_cast<float>(target.y);
  // The view is twice OrthographicSize tall. With size 5 and a target 600 pixels high, ppu is 60,
  // and a point one unit above the eye lands at y = 300 - 60 = 240.
  const float ppu = h / (2 * camera.OrthographicSize);  // pixels per world unit
  const Vector3 eye = camera.transform().Position();
  auto screenX = [&](float x) { return (x - eye.x) * ppu + w * 0.5f; };
  auto screenY = [&](float y) { return h * 0.5f - (y - eye.y) * ppu; };

  for (const Item& item : _items) {
    const Transform& t = item.renderer->gameObject()->transform();
    Vector3 p = t.Position(), s = t.LossyScale();
    if (item.text) {
      const auto& r = static_cast<const TextRenderer&>(*item.renderer);
      TextStyle style;
      style.size = r.CharacterSize * std::fabs(s.y) * ppu;
      style.align = r.Alignment;
      style.color = ToRgba8(r.Tint);
      // The box is centred on the object's position, and absolute scales keep its size positive
      // when the object is mirrored.
      float bw = r.BoxSize.x * std::fabs(s.x) * ppu, bh = r.BoxSize.y * std::fabs(s.y) * ppu;
      _text.Draw(list, r.Text, style, {screenX(p.x) - bw * 0.5f, screenY(p.y) - bh * 0.5f, bw, bh});
      continue;
    }
    const auto& r = static_cast<const SpriteRenderer&>(*item.renderer);
    if (r.Sprite.empty()) continue;
    const Sprite* sprite = _sprites.Find(r.Sprite);
    float sw = std::fabs(r.Size.x * s.x), sh = std::fabs(r.Size.y * s.y);
    Vector2 pivot = sprite ? sprite->Pivot : Vector2{0.5f, 0.5f};
    // dst.y is the top edge, (1 - pivot.y) * sh above the position; a pivot.y of 0 puts the whole
    // sprite above it.
    Rect dst{screenX(p.x - pivot.x * sw), screenY(p.y + (1 - pivot.y) * sh), sw * ppu, sh * ppu};
    if (dst.x >= w || dst.y >= h || dst.x + dst.w <= 0 || dst.y + dst.h <= 0) continue;  // off screen
    // A name that _sprites does not find still shows, as a plain rectangle of the tint around a
    // centred pivot.
    if (sprite) {
      list.AddQuad(dst, sprite->Texture, sprite->Rect, ToRgba8(r.Tint));
    } else {
      list.AddRect(dst, ToRgba8(r.Tint));
    }
  }
}

}  // namespace Engine
