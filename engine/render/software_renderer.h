#pragma once
// Executes a draw list into a bitmap on the CPU, by the rules of
// draw_list.h: the headless backend's drawing, screen captures and pixel
// tests. Each texture region is resampled once to the size it is drawn at
// and kept while it is in use, so a steady frame only copies and blends.
// Parts of the target are split in blocks; within a block, commands under
// the last one that covers it with opaque pixels are skipped. A command's
// clip narrows the pixels it touches, row by row at rounded corners.
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/backend/draw_list.h"
#include "engine/render/prepared_image.h"
#include "engine/render/texture_store.h"

namespace Engine {

class SoftwareRenderer {
 public:
  explicit SoftwareRenderer(const TextureStore& textures) : _textures(textures) {}

  // Draws the list into target, which takes the list's size.
  void Execute(const DrawList& list, Bitmap& target);
  // Draws only rows [y0, y1) of the list into target, which already has the
  // list's width and height and pixels up to row y1 at least (the rows
  // below may be still to come): the same pixels Execute gives those rows, each image
  // resampled for those rows only and kept for nothing, so that a picture
  // can be drawn a band at a time over several frames.
  void ExecuteRows(const DrawList& list, Bitmap& target, int y0, int y1);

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
  // A clip's rectangle and rounded corners, by pixel centres.
  struct Clip {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0, radius = 0;
    Box box;    // the pixels it may let through
    Box inner;  // the pixels it surely lets through
    // The pixels of row y it lets through, within [x0, x1).
    void Row(int y, int& x0, int& x1) const;
  };
  // One command made ready to draw: its pixels, image and colour.
  struct Job {
    const DrawCommand* command;
    const PreparedImage* image;  // null for a plain rectangle
    int ox, oy;                  // where the image's top left pixel lands
    Box box;                     // the pixels it may touch, inside the target (and its clip)
    Box opaque;                  // the pixels it surely makes opaque
    std::uint32_t color;         // premultiplied
    const Clip* clip;            // rounded corners to keep out, or null
  };

  void Draw(const DrawList& list, Bitmap& target, int rowBegin, int rowEnd, bool whole);
  bool MakeJob(const DrawCommand& c, const Clip* clip, int width, int height, int rowBegin, int rowEnd, bool whole,
               Job& job);
  PreparedImage& ScratchImage();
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
  std::vector<Clip> _clips;
  // Per block: the last job that covers it opaquely, or -1.
  std::vector<std::int32_t> _floor;
  std::size_t _cachedBytes = 0;
  std::size_t _budget = std::size_t{96} << 20;
  std::uint64_t _frame = 0;
};

}  // namespace Engine
