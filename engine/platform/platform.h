#pragma once
// What a backend gives the engine: a screen, a clock to step, input to
// queue and a place to present the frame. Headless, desktop and browser each
// implement it.
#include "engine/core/math.h"

namespace Engine {

class World;

class Platform {
 public:
  virtual ~Platform() = default;
  virtual Vector2Int ScreenSize() const = 0;
  // Real seconds the next frame lasts.
  virtual double NextFrameInterval() = 0;
  // Moves what happened since the last frame into the world's input queue;
  // false when the user asked to quit.
  virtual bool PumpEvents(World& world) = 0;
  virtual void Present(World& world) = 0;
};

}  // namespace Engine
