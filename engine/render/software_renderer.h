#pragma once
// Executes a draw list into a bitmap on the CPU, by the rules of
// draw_list.h: the headless backend's drawing, screen captures and pixel
// tests. Each texture region is resampled once to the size it is drawn at
// and kept while it is in use, so a steady frame only copies and blends.
#include <cstdint>
#include <unordered_map>

#include "engine/render/draw_list.h"
#include "engine/render/prepared_image.h"
#include "engine/render/texture_store.h"

namespace Engine {

class SoftwareRenderer {
 public:
  explicit SoftwareRenderer(const TextureStore& textures) : _textures(textures) {}

  // Draws the list into target, which takes the list's size.
  void Execute(const DrawList& list, Bitmap& target);

  // Resampled regions kept: dropped when unused for a while or when they
  // pass the budget.
  std::size_t CachedImages() const { return _cache.size(); }
  std::size_t CachedBytes() const { return _cachedBytes; }
  void SetCacheBudget(std::size_t bytes) { _budget = bytes; }

 private:
  struct Key {
    TextureId texture;
    std::uint64_t version;
    float sx, sy, sw, sh;
    std::int32_t width, height;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    PreparedImage image;
    std::uint64_t lastUsed = 0;
  };

  void DrawSolid(const DrawCommand& c, Bitmap& target);
  void DrawTextured(const DrawCommand& c, const StoredTexture& texture, Bitmap& target);
  const PreparedImage& Prepare(const DrawCommand& c, const StoredTexture& texture, int width, int height);
  void Evict();

  const TextureStore& _textures;
  std::unordered_map<Key, Entry, KeyHash> _cache;
  PreparedImage _scratch;  // regions too large to keep
  std::size_t _cachedBytes = 0;
  std::size_t _budget = std::size_t{96} << 20;
  std::uint64_t _frame = 0;
};

}  // namespace Engine
