#pragma once
// The renderer backend of the browser: textures live in the page (page.js,
// the drawing part) under the ids handed out here, and a frame's draw list
// is executed there on the Canvas 2D in one call, read straight from the
// module's memory.
#include "engine/backend/render_backend.h"

namespace Engine::Web {

class WebRenderer final : public RenderBackend {
 public:
  TextureId CreateTexture(const Bitmap& pixels, Sampling sampling) override;
  void UpdateTexture(TextureId texture, const Bitmap& pixels) override;
  void DestroyTexture(TextureId texture) override;
  void Render(const DrawList& list) override;

 private:
  TextureId _next = 1;
};

}  // namespace Engine::Web
