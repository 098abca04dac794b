#pragma once
// Executes a draw list into a bitmap on the CPU, by the rules of
// draw_list.h: the headless backend's drawing, screen captures and pixel
// tests. Each texture region is resampled once to the size it is drawn at
// and kept while it is in use, so a steady frame only copies and blends.
// Parts of the target are split in blocks; within a block, commands under
// the last one that covers it with opaque pixels are skipped.
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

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

  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
  };
  // One command made ready to draw: its pixels, image and colour.
  struct Job {
    const DrawCommand* command;
    const PreparedImage* image;  // null for a plain rectangle
    int ox, oy;                  // where the image's top left pixel lands
    Box box;                     // the pixels it may touch, inside the target
    Box opaque;                  // the pixels it surely makes opaque
    std::uint32_t color;         // premultiplied
  };

  bool MakeJob(const DrawCommand& c, int width, int height, Job& job);
  const PreparedImage& Prepare(const DrawCommand& c, const StoredTexture& texture, int width, int height);
  void FindFloors(int width, int height);
  void DrawJob(const Job& job, Box clip, Bitmap& target) const;
  void Evict();

  const TextureStore& _textures;
  std::unordered_map<Key, Entry, KeyHash> _cache;
  // Regions too large to keep, this frame; a deque, so that jobs made
  // earlier in the frame keep pointing at theirs as more are added.
  std::deque<PreparedImage> _scratch;
  std::size_t _scratchUsed = 0;
  std::vector<Job> _jobs;
  // Per block: the last job that covers it opaquely, or -1.
  std::vector<std::int32_t> _floor;
  std::size_t _cachedBytes = 0;
  std::size_t _budget = std::size_t{96} << 20;
  std::uint64_t _frame = 0;
};

}  // namespace Engine
