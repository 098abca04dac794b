#pragma once
// A texture region resampled once to the pixel size it is drawn at, in
// premultiplied pixels, with the extent of its see-through and solid parts
// per row, so the software renderer can skip, copy or blend whole runs.
#include <cstdint>
#include <vector>

#include "engine/backend/draw_list.h"
#include "engine/render/texture_store.h"

namespace Engine {

struct PreparedImage {
  struct Row {
    // Pixels outside [begin, end) are fully transparent; [solidBegin,
    // solidEnd) inside it is fully opaque (empty when solidBegin == solidEnd).
    std::int32_t begin = 0, end = 0, solidBegin = 0, solidEnd = 0;
    // Whether the opaque run is one colour, and which: generated shapes
    // mostly are, and such a run is drawn as a fill.
    bool uniform = false;
    std::uint32_t color = 0;
  };
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // premultiplied, see pixel_spans.h
  std::vector<Row> rows;
  // A large rectangle of fully opaque pixels (end exclusive; empty when
  // x0 == x1): what the image hides of everything under it.
  struct Core {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  } core;

  std::size_t Bytes() const { return pixels.size() * sizeof(std::uint32_t) + rows.size() * sizeof(Row); }
};

// Samples `src` of the texture at width x height pixels, the texture's way
// (nearest or bilinear), never reading outside `src`.
void PrepareImage(const StoredTexture& texture, Rect src, int width, int height, PreparedImage& out);

// Pixels of an image, from its top left, end exclusive.
struct ImagePart {
  int x = 0, y = 0, width = 0, height = 0;
};
// Only `part` of that image, with the same pixels it has in the whole (an
// image much larger than the screen is resampled only where it shows).
void PrepareImagePart(const StoredTexture& texture, Rect src, int width, int height, ImagePart part,
                      PreparedImage& out);

}  // namespace Engine
