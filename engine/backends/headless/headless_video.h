#pragma once
// A screen in memory: it keeps the textures made on it and the last frame
// presented, and draws that frame in software when its pixels are asked for,
// so a screenshot shows what a window would while a run that never looks
// costs no drawing.
#include "engine/backend/draw_list.h"
#include "engine/backend/video.h"
#include "engine/render/bitmap.h"
#include "engine/render/software_renderer.h"
#include "engine/render/texture_store.h"

namespace Engine {

class HeadlessVideo final : public Video, public TextureMaker {
 public:
  HeadlessVideo(Vector2Int screen, float density) : _screen(screen), _density(density) {
    // Frames are drawn only for screenshots, far apart: resampled images kept
    // between them are rarely used again, so keep about one screen's worth.
    _renderer.SetCacheBudget(kCacheBudget);
  }
  Vector2Int ScreenSize() const override { return _screen; }
  float PixelDensity() const override { return _density; }
  TextureMaker& Textures() override { return *this; }
  void Present(const DrawList& frame) override;

  TextureId CreateTexture(const Bitmap& pixels, Sampling sampling) override;
  void UpdateTexture(TextureId texture, const Bitmap& pixels) override;
  void DestroyTexture(TextureId texture) override;
  TextureId CreateSharedTexture(std::shared_ptr<const Bitmap> pixels, Sampling sampling) override;
  TextureId CreateCoverageTexture(std::shared_ptr<const Coverage> coverage, Sampling sampling) override;
  void UpdateCoverageTexture(TextureId texture, std::shared_ptr<const Coverage> coverage) override;

  void SetScreen(Vector2Int screen, float density) {
    _screen = screen;
    _density = density;
  }
  long long PresentedFrames() const { return _presented; }
  // The last frame presented, drawn by the rules of draw_list.h; empty
  // before the first. Drawn once per presented frame, when first asked; the
  // reference holds until the next present.
  const Bitmap& Frame();
  const TextureStore& Stored() const { return _textures; }

 private:
  static constexpr std::size_t kCacheBudget = std::size_t{8} << 20;
  Vector2Int _screen;
  float _density;
  long long _presented = 0;
  TextureStore _textures;
  SoftwareRenderer _renderer{_textures};
  TextureId _nextTexture = 1;
  // Copied on present; its buffer is kept, so steady frames do not allocate.
  DrawList _last;
  // Drawn on demand and dropped on the next present.
  Bitmap _frame;
  bool _drawn = true;
};

}  // namespace Engine
