#pragma once
// Draws the interface into a draw list: root canvases by sorting order (then
// creation), each element in hierarchy order, laid out for the target size
// and placed where the transforms of its object and those above it put it
// (a popup's zoom, a slide, a pulse), as the hit test places it. Opacity
// groups fade their subtrees; buttons and toggles tint their graphic by
// state (normal, pressed, disabled); a toggle shows its check graphic only
// while on. One walk down each canvas finds everything by the components'
// kinds, with no search up the tree and no dynamic_cast, so a frame that
// draws the same interface costs little.
#include <cstdint>
#include <vector>

#include "engine/backend/draw_list.h"
#include "engine/render/sprite_registry.h"
#include "engine/render/text_system.h"
#include "engine/ui/canvas_layout.h"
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
    const Graphic* graphic;
    const Image* image;  // what it is, when it is either
    const Label* label;
    ScreenRect rect;  // laid out, before the transforms
    UiTransform placed;
    float alpha;
  };
  // What the groups above an object leave it.
  struct Inherited {
    float alpha = 1;
    bool interactable = true;
  };
  void Walk(GameObject& o, const ScreenRect& parent, const UiTransform& placed, Inherited inherited, bool rootCanvas);
  template <class Selectable>
  void AddLooks(const Selectable& s, GameObject& o, const ScreenRect& drawn, bool interactable);
  void DrawImage(const Image& image, Rect dst, Rgba8 color, DrawList& list) const;
  void DrawLabel(const Label& label, Rect dst, Rgba8 color, DrawList& list);

  const SpriteRegistry& _sprites;
  TextSystem& _text;
  World* _world = nullptr;
  float _scale = 1;  // the canvas's
  std::uint32_t _pass = 0;
  std::vector<Canvas*> _canvases;
  std::vector<Node> _nodes;
};

}  // namespace Engine
