#pragma once
// Turns the world into the frame's draw list: each camera's view of the
// sprite and text renderers (sorted by layer, order, then farther z first,
// then creation), then the interface canvases over it. Renderers under a
// mask's contents carry the mask's clip. Buffers are kept from frame to
// frame, so a steady frame does not allocate.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/draw_list.h"
#include "engine/core/object.h"
#include "engine/render/sprite_registry.h"
#include "engine/render/text_system.h"
#include "engine/ui/canvas_drawer.h"

namespace Engine {

class World;
class Camera;
class Component;
class ComponentList;
class GameObject;

class DrawListBuilder {
 public:
  DrawListBuilder(const SpriteRegistry& sprites, TextSystem& text)
      : _sprites(sprites), _text(text), _canvas(sprites, text) {}
  void Build(World& world, Vector2Int target, DrawList& list);

 private:
  struct Item {
    int layer, order;
    std::uint64_t serial;
    const Component* renderer;
    bool text;
    Vector3 position, scale;  // in the world
    std::int32_t clip;
  };
  // A live mask's contents and the clip it adds to the list.
  struct Masked {
    const GameObject* contents;
    std::int32_t clip;
  };
  void DrawCamera(const Camera& camera, World& world, Vector2Int target, DrawList& list);
  template <class Renderer>
  void Collect(ComponentList& live, bool text);

  // Sorts _order (indices into _items); the order of the frame before is
  // kept when the same renderers come in the same collection order and it
  // still sorts them, so a steady frame checks its order instead of sorting.
  void SortItems();

  const SpriteRegistry& _sprites;
  TextSystem& _text;
  CanvasDrawer _canvas;
  std::vector<Item> _items;
  std::vector<std::uint32_t> _order;
  std::vector<std::uint64_t> _orderSerials;  // the collection the order was made for
  std::vector<Masked> _masks;
};

}  // namespace Engine
