#pragma once
// Draws the interface into a draw list: root canvases by sorting order (then
// creation), each element in hierarchy order, laid out for the target size.
// Opacity groups fade their subtrees; buttons and toggles tint their graphic
// by state (normal, pressed, disabled); a toggle shows its check graphic
// only while on.
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/sprite_registry.h"
#include "engine/render/text_system.h"
#include "engine/ui/ui_rect.h"

namespace Engine {

class World;
class GameObject;
class Graphic;
class Canvas;
class Image;
class Label;

class CanvasDrawer {
 public:
  CanvasDrawer(const SpriteRegistry& sprites, TextSystem& text) : _sprites(sprites), _text(text) {}
  void Draw(World& world, Vector2Int target, DrawList& list);

 private:
  struct Node {
    Graphic* graphic;
    ScreenRect rect;
    float alpha;
  };
  struct Look {
    const Graphic* graphic;
    Color multiply;
  };
  void Walk(World& world, GameObject& o, ScreenRect parent, float scale, float alpha);
  void AddLooks(World& world, GameObject& o, ScreenRect rect);
  Color LookOf(const Graphic* g) const;
  void DrawImage(const Image& image, Rect dst, Rgba8 color, float scale, DrawList& list) const;
  void DrawLabel(const Label& label, Rect dst, Rgba8 color, float scale, DrawList& list);

  const SpriteRegistry& _sprites;
  TextSystem& _text;
  std::vector<Canvas*> _canvases;
  std::vector<Node> _nodes;
  std::vector<Look> _looks;
};

}  // namespace Engine
