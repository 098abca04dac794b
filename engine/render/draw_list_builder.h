#pragma once
// Turns the world into the frame's draw list: each camera's view of the
// sprite and text renderers (sorted by layer, order, then farther z first,
// then creation), then the interface canvases over it. Buffers are kept
// from frame to frame, so a steady frame does not allocate.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_registry.h"
#include "engine/render/text_system.h"
#include "engine/ui/canvas_drawer.h"

namespace Engine {

class World;
class Camera;
class Component;

class DrawListBuilder {
 public:
  DrawListBuilder(const SpriteRegistry& sprites, TextSystem& text)
      : _sprites(sprites), _text(text), _canvas(sprites, text) {}
  void Build(World& world, Vector2Int target, DrawList& list);

 private:
  struct Item {
    int layer, order;
    float z;
    std::uint64_t serial;
    const Component* renderer;
    bool text;
  };
  void FindCameras(World& world);
  void DrawCamera(const Camera& camera, World& world, Vector2Int target, DrawList& list);

  const SpriteRegistry& _sprites;
  TextSystem& _text;
  CanvasDrawer _canvas;
  std::vector<Item> _items;
  std::vector<Ref<Camera>> _cameras;
  const World* _camerasWorld = nullptr;
  std::string _camerasScene;
  std::size_t _camerasObjectCount = 0;
};

}  // namespace Engine
