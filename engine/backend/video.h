#pragma once
// A backend's picture output: the screen it has, the textures made on it and
// the frames it shows.
#include "engine/backend/render_backend.h"
#include "engine/core/math.h"

namespace Engine {

class Video {
 public:
  virtual ~Video() = default;
  // Drawable size in physical pixels.
  virtual Vector2Int ScreenSize() const = 0;
  // Physical pixels per layout pixel.
  virtual float PixelDensity() const = 0;
  // Where the textures the frames' commands name are made, changed and freed.
  virtual TextureMaker& Textures() = 0;
  // Draws the frame (see draw_list.h for the rules) and shows it.
  virtual void Present(const DrawList& frame) = 0;
};

}  // namespace Engine
