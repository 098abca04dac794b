#pragma once
// A sprite: a region of a texture, the point of it that sits on its object
// and how many of its texels make one world unit.
#include "engine/backend/draw_list.h"
#include "engine/backend/texture.h"
#include "engine/core/math.h"

namespace Engine {

// Edges of a sprite, in texels, that keep their size when the sprite is
// drawn sliced (stretched in the middle only).
struct SpriteBorder {
  float Left = 0, Bottom = 0, Right = 0, Top = 0;
  bool Any() const { return Left > 0 || Bottom > 0 || Right > 0 || Top > 0; }
};

struct Sprite {
  TextureId Texture = kNoTexture;
  Engine::Rect Rect;          // texels of the texture, origin top left
  Vector2 Pivot{0.5f, 0.5f};  // within Rect, (0, 0) its bottom left, (1, 1) its top right
  float PixelsPerUnit = 100;
  SpriteBorder Border;

  // The sprite's own size in world units.
  Vector2 WorldSize() const { return {Rect.w / PixelsPerUnit, Rect.h / PixelsPerUnit}; }
};

}  // namespace Engine
