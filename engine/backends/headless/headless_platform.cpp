/*
 * Steps a world through n frames, each pumping events, advancing by the fixed interval, then
 * presenting.
 */
#include "engine/backends/headless/headless_platform.h"

#include "engine/core/world.h"

namespace Engine {

void HeadlessPlatform::RunFrames(World& world, int n) {
  world.SetScreenSize(_screen);
  for (int i = 0; i < n; ++i) {
    PumpEvents(world);
    world.Frame(NextFrameInterval());
    Present(world);
  }
}

}  // namespace Engine
