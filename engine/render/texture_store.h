#pragma once
// The pixels of textures kept in memory by id, for the software renderer
// and for reading a texture back (screen captures, PNG files).
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/backend/texture.h"
#include "engine/render/bitmap.h"
#include "engine/render/coverage.h"

namespace Engine {

// Pixels are shared, never copied, between the stores that keep the same
// texture (a Graphics and the headless screen under it).
struct StoredTexture {
  std::shared_ptr<const Bitmap> pixels;  // null for a coverage texture
  // White with this alpha (a glyph atlas, whose owner changes it in place).
  std::shared_ptr<const Coverage> coverage;
  Sampling sampling = Sampling::Bilinear;
  // Changes whenever the pixels do, so caches built from them can tell.
  std::uint64_t version = 0;
};

class TextureStore {
 public:
  void Put(TextureId id, std::shared_ptr<const Bitmap> pixels, Sampling sampling);
  void Put(TextureId id, const Bitmap& pixels, Sampling sampling) {
    Put(id, std::make_shared<const Bitmap>(pixels), sampling);
  }
  // False when there is no such texture.
  bool Update(TextureId id, std::shared_ptr<const Bitmap> pixels);
  bool Update(TextureId id, const Bitmap& pixels) { return Update(id, std::make_shared<const Bitmap>(pixels)); }
  void PutCoverage(TextureId id, std::shared_ptr<const Coverage> coverage, Sampling sampling);
  // The coverage (the same or another) has changed. False when there is no such texture.
  bool UpdateCoverage(TextureId id, std::shared_ptr<const Coverage> coverage);
  void Remove(TextureId id) { _textures.erase(id); }
  const StoredTexture* Find(TextureId id) const;
  std::size_t Count() const { return _textures.size(); }

 private:
  std::unordered_map<TextureId, StoredTexture> _textures;
  std::uint64_t _nextVersion = 1;
};

}  // namespace Engine
