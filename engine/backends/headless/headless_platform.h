#pragma once
// No window: a fixed clock of 1/60 s per frame and input that a script
// queues. Every run with the same inputs is the same run.
#include "engine/platform/platform.h"

namespace Engine {

class HeadlessPlatform : public Platform {
 public:
  static constexpr double kFrameInterval = 1.0 / 60.0;
  explicit HeadlessPlatform(Vector2Int screen) : _screen(screen) {}
  Vector2Int ScreenSize() const override { return _screen; }
  double NextFrameInterval() override { return kFrameInterval; }
  bool PumpEvents(World&) override { return true; }
  void Present(World&) override {}
  // Advances the world by n frames.
  void RunFrames(World& world, int n);

 private:
  Vector2Int _screen;
};

}  // namespace Engine
