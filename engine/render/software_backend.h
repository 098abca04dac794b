#pragma once
// A renderer backend that draws in software into a bitmap it keeps: the
// headless form's screen, whose last frame can be read back.
#include "engine/backend/render_backend.h"
#include "engine/render/software_renderer.h"
#include "engine/render/texture_store.h"

namespace Engine {

class SoftwareBackend final : public RenderBackend {
 public:
  SoftwareBackend() : _renderer(_textures) {}
  TextureId CreateTexture(const Bitmap& pixels, Sampling sampling) override {
    TextureId id = _next++;
    _textures.Put(id, pixels, sampling);
    return id;
  }
  void UpdateTexture(TextureId texture, const Bitmap& pixels) override { _textures.Update(texture, pixels); }
  TextureId CreateSharedTexture(std::shared_ptr<const Bitmap> pixels, Sampling sampling) override {
    TextureId id = _next++;
    _textures.Put(id, std::move(pixels), sampling);
    return id;
  }
  TextureId CreateCoverageTexture(std::shared_ptr<const Coverage> coverage, Sampling sampling) override {
    TextureId id = _next++;
    _textures.PutCoverage(id, std::move(coverage), sampling);
    return id;
  }
  void UpdateCoverageTexture(TextureId texture, std::shared_ptr<const Coverage> coverage) override {
    _textures.UpdateCoverage(texture, std::move(coverage));
  }
  void DestroyTexture(TextureId texture) override { _textures.Remove(texture); }
  void Render(const DrawList& list) override { _renderer.Execute(list, _frame); }

  // The last frame drawn (empty before the first).
  const Bitmap& Frame() const { return _frame; }
  const TextureStore& Textures() const { return _textures; }
  SoftwareRenderer& Renderer() { return _renderer; }

 private:
  TextureStore _textures;
  SoftwareRenderer _renderer;
  Bitmap _frame;
  TextureId _next = 1;
};

}  // namespace Engine
