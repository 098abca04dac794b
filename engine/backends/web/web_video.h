#pragma once
// The page's canvas as the backend's picture output. The frame is drawn on
// the canvas while the world renders (WebRenderer); the browser shows it
// once the frame's JavaScript returns, so presenting has nothing left to do.
#include "engine/backend/video.h"
#include "engine/backends/web/web_screen.h"

namespace Engine::Web {

class WebVideo final : public Video {
 public:
  // Textures are made on the page by the renderer that draws the frames.
  explicit WebVideo(TextureMaker& textures) : _textures(textures) {}
  Vector2Int ScreenSize() const override { return CanvasBackingSize(); }
  float PixelDensity() const override { return CanvasPixelRatio(); }
  TextureMaker& Textures() override { return _textures; }
  void Present(const DrawList&) override {}

 private:
  TextureMaker& _textures;
};

}  // namespace Engine::Web
