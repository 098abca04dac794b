#pragma once
// What a backend hands the engine before each frame: how long the frame lasts,
// the screen it draws on and what happened since the previous frame.
#include <vector>

#include "engine/backend/platform_event.h"
#include "engine/core/math.h"

namespace Engine {

struct FrameInput {
  // Real seconds since the previous frame began.
  double Interval = 1.0 / 60.0;
  // Drawable size in physical pixels.
  Vector2Int ScreenSize{1080, 1920};
  // Physical pixels per layout pixel (2 on a typical phone, 1 on most desktops).
  float PixelDensity = 1;
  // In the order they happened. Kept from frame to frame so its memory is reused:
  // the backend clears it before filling it.
  std::vector<PlatformEvent> Events;
};

}  // namespace Engine
