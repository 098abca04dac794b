#pragma once
// What a renderer backend implements: make, change and free textures, and
// execute a frame's draw list (see draw_list.h for the drawing rules). That
// is all a backend knows; it never sees a scene object. Ids are the
// backend's own and never 0.
#include <memory>
#include <unordered_set>

#include "engine/backend/draw_list.h"
#include "engine/backend/texture.h"
#include "engine/render/bitmap.h"
#include "engine/render/coverage.h"

namespace Engine {

class TextureMaker {
 public:
  virtual ~TextureMaker() = default;
  // The pixels are copied; the caller keeps its bitmap.
  virtual TextureId CreateTexture(const Bitmap& pixels, Sampling sampling) = 0;
  // Replaces the texture's pixels; the size may change.
  virtual void UpdateTexture(TextureId texture, const Bitmap& pixels) = 0;
  // Ids of textures already freed, or never made, are ignored.
  virtual void DestroyTexture(TextureId texture) = 0;
  // The same as CreateTexture, for pixels its caller hands over: makers that
  // keep pixels in memory keep these, not a copy.
  virtual TextureId CreateSharedTexture(std::shared_ptr<const Bitmap> pixels, Sampling sampling) {
    return CreateTexture(*pixels, sampling);
  }
  // A texture of white whose alpha is the coverage (glyph atlases). Makers
  // that keep pixels in memory keep this one shared, not copied; the rest
  // upload it as RGBA. The owner changes it only followed by
  // UpdateCoverageTexture.
  virtual TextureId CreateCoverageTexture(std::shared_ptr<const Coverage> coverage, Sampling sampling) {
    return CreateTexture(coverage->ToBitmap(), sampling);
  }
  virtual void UpdateCoverageTexture(TextureId texture, std::shared_ptr<const Coverage> coverage) {
    UpdateTexture(texture, coverage->ToBitmap());
  }
};

class RenderBackend : public TextureMaker {
 public:
  // Draws one frame. Commands naming a texture the backend does not know
  // are skipped.
  virtual void Render(const DrawList& list) = 0;
};

// Draws nothing; hands out ids and counts calls, for tests and for runs that
// never look at their pictures.
class NullRenderBackend final : public RenderBackend {
 public:
  TextureId CreateTexture(const Bitmap&, Sampling) override {
    _live.insert(_next);
    return _next++;
  }
  void UpdateTexture(TextureId, const Bitmap&) override { ++_updates; }
  TextureId CreateCoverageTexture(std::shared_ptr<const Coverage>, Sampling sampling) override {
    return CreateTexture({}, sampling);
  }
  void UpdateCoverageTexture(TextureId, std::shared_ptr<const Coverage>) override { ++_updates; }
  void DestroyTexture(TextureId texture) override { _live.erase(texture); }
  void Render(const DrawList& list) override {
    ++_frames;
    _lastCommandCount = list.commands.size();
  }

  int Frames() const { return _frames; }
  int Updates() const { return _updates; }
  int LiveTextures() const { return static_cast<int>(_live.size()); }
  std::size_t LastCommandCount() const { return _lastCommandCount; }

 private:
  TextureId _next = 1;
  std::unordered_set<TextureId> _live;
  int _frames = 0;
  int _updates = 0;
  std::size_t _lastCommandCount = 0;
};

}  // namespace Engine
