#pragma once
// A screen that is only a size: it counts the frames presented so runs and
// tests can see that drawing happened.
#include "engine/platform/video.h"

namespace Engine {

class HeadlessVideo final : public Video {
 public:
  HeadlessVideo(Vector2Int screen, float density) : _screen(screen), _density(density) {}
  Vector2Int ScreenSize() const override { return _screen; }
  float PixelDensity() const override { return _density; }
  void Present(const DrawList&) override { ++_presented; }

  void SetScreen(Vector2Int screen, float density) {
    _screen = screen;
    _density = density;
  }
  long long PresentedFrames() const { return _presented; }

 private:
  Vector2Int _screen;
  float _density;
  long long _presented = 0;
};

}  // namespace Engine
