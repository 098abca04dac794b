#pragma once
// A backend's picture output: the screen it has and the frames it shows.
#include "engine/core/math.h"

namespace Engine {

struct DrawList;

class Video {
 public:
  virtual ~Video() = default;
  // Drawable size in physical pixels.
  virtual Vector2Int ScreenSize() const = 0;
  // Physical pixels per layout pixel.
  virtual float PixelDensity() const = 0;
  // Draws the frame and shows it.
  virtual void Present(const DrawList& frame) = 0;
};

}  // namespace Engine
