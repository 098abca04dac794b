#pragma once
// The render backend a running game's Graphics draws through: its textures
// are made on the backend's screen, and its frame is shown by the frame loop
// once the world's frame has ended (FrameLoop presents the world's last draw
// list), so drawing here only has to build the list.
#include "engine/backend/render_backend.h"
#include "engine/backend/video.h"

namespace Engine {

class ScreenRenderer final : public RenderBackend {
 public:
  explicit ScreenRenderer(Video& video) : _video(video) {}
  TextureId CreateTexture(const Bitmap& pixels, Sampling sampling) override {
    return _video.Textures().CreateTexture(pixels, sampling);
  }
  void UpdateTexture(TextureId texture, const Bitmap& pixels) override {
    _video.Textures().UpdateTexture(texture, pixels);
  }
  void DestroyTexture(TextureId texture) override { _video.Textures().DestroyTexture(texture); }
  TextureId CreateSharedTexture(std::shared_ptr<const Bitmap> pixels, Sampling sampling) override {
    return _video.Textures().CreateSharedTexture(std::move(pixels), sampling);
  }
  TextureId CreateCoverageTexture(std::shared_ptr<const Coverage> coverage, Sampling sampling) override {
    return _video.Textures().CreateCoverageTexture(std::move(coverage), sampling);
  }
  void UpdateCoverageTexture(TextureId texture, std::shared_ptr<const Coverage> coverage) override {
    _video.Textures().UpdateCoverageTexture(texture, std::move(coverage));
  }
  void Render(const DrawList&) override {}

 private:
  Video& _video;
};

}  // namespace Engine
