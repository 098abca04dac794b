#include "engine/render/prepared_image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/pixel_spans.h"

namespace Engine {
namespace {

// One axis of the mapping from target pixels to texels: for target pixel i,
// the two texels to mix and the weight (0..256) of the second.
struct Tap {
  std::int32_t first, second;
  std::uint32_t weight;
};

void BuildTaps(float srcStart, float srcSize, int texels, int count, Sampling sampling, std::vector<Tap>& taps) {
  taps.resize(static_cast<std::size_t>(count));
  // Texels the region covers, at least partly; reads stay inside them.
  int lo = std::clamp(static_cast<int>(std::floor(srcStart)), 0, texels - 1);
  int hi = std::clamp(static_cast<int>(std::ceil(srcStart + srcSize)) - 1, lo, texels - 1);
  float step = srcSize / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    float u = srcStart + (static_cast<float>(i) + 0.5f) * step;  // centre of target pixel i, in texels
    if (sampling == Sampling::Nearest) {
      int t = std::clamp(static_cast<int>(std::floor(u)), lo, hi);
      taps[static_cast<std::size_t>(i)] = {t, t, 0};
      continue;
    }
    float c = u - 0.5f;  // texel centres sit at +0.5
    float f = std::floor(c);
    int a = static_cast<int>(f);
    auto w = static_cast<std::uint32_t>(std::lround((c - f) * 256));
    int b = a + 1;
    if (w >= 256) {
      a = b;
      w = 0;
    }
    taps[static_cast<std::size_t>(i)] = {std::clamp(a, lo, hi), std::clamp(b, lo, hi), w};
  }
}

inline std::uint32_t Mix(std::uint32_t p, std::uint32_t q, std::uint32_t w) {
  if (w == 0 || p == q) return p;
  std::uint32_t out = 0;
  for (int i = 0; i < 32; i += 8) {
    std::uint32_t a = (p >> i) & 0xFF, b = (q >> i) & 0xFF;
    out |= ((a * (256 - w) + b * w + 128) >> 8) << i;
  }
  return out;
}

// Grows a band of rows out from the middle row, narrowing it to the part
// opaque in every row, and keeps the band of largest area.
void FindCore(PreparedImage& image) {
  image.core = {};
  if (image.height == 0) return;
  int lo = image.height / 2, hi = lo + 1;
  const PreparedImage::Row& mid = image.rows[static_cast<std::size_t>(lo)];
  int x0 = mid.solidBegin, x1 = mid.solidEnd;
  long best = 0;
  bool up = true, down = true;
  while (x0 < x1) {
    long area = static_cast<long>(x1 - x0) * (hi - lo);
    if (area > best) {
      best = area;
      image.core = {x0, lo, x1, hi};
    }
    // Extend towards whichever side is still open, alternating.
    bool takeUp = up && (!down || (hi - image.height / 2) >= (image.height / 2 - lo));
    if (!takeUp && !down) break;
    int y = takeUp ? lo - 1 : hi;
    if (y < 0 || y >= image.height) {
      (takeUp ? up : down) = false;
      continue;
    }
    const PreparedImage::Row& r = image.rows[static_cast<std::size_t>(y)];
    int n0 = std::max(x0, r.solidBegin), n1 = std::min(x1, r.solidEnd);
    // Stop on that side once the band would lose more than a sixteenth.
    if (n1 - n0 < (x1 - x0) - std::max(1, (x1 - x0) / 16)) {
      (takeUp ? up : down) = false;
      continue;
    }
    x0 = n0, x1 = n1;
    (takeUp ? lo : hi) = takeUp ? lo - 1 : hi + 1;
  }
}

void MeasureRows(PreparedImage& image) {
  image.rows.resize(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    const std::uint32_t* row = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
    PreparedImage::Row r;
    int begin = 0, end = image.width;
    while (begin < end && (row[begin] >> 24) == 0) ++begin;
    while (end > begin && (row[end - 1] >> 24) == 0) --end;
    r.begin = begin;
    r.end = end;
    // The longest opaque run; shapes drawn by the game are convex, so this
    // is the inside of the row.
    int best = 0, bestAt = begin;
    for (int x = begin; x < end;) {
      if ((row[x] >> 24) != 255) {
        ++x;
        continue;
      }
      int start = x;
      while (x < end && (row[x] >> 24) == 255) ++x;
      if (x - start > best) {
        best = x - start;
        bestAt = start;
      }
    }
    r.solidBegin = bestAt;
    r.solidEnd = bestAt + best;
    if (best > 0) {
      r.color = row[bestAt];
      r.uniform = std::all_of(row + bestAt, row + bestAt + best, [&r](std::uint32_t p) { return p == r.color; });
    }
    image.rows[static_cast<std::size_t>(y)] = r;
  }
  FindCore(image);
}

}  // namespace

void PrepareImage(const StoredTexture& texture, Rect src, int width, int height, PreparedImage& out) {
  out.width = std::max(0, width);
  out.height = std::max(0, height);
  out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, 0);
  const Bitmap& bm = texture.pixels;
  if (bm.Empty() || out.pixels.empty()) {
    MeasureRows(out);
    return;
  }
  // Premultiply the texels the region reads once, before filtering, so
  // see-through texels do not darken their neighbours.
  int x0 = std::clamp(static_cast<int>(std::floor(src.x)), 0, bm.width - 1);
  int x1 = std::clamp(static_cast<int>(std::ceil(src.x + src.w)), x0 + 1, bm.width);
  int y0 = std::clamp(static_cast<int>(std::floor(src.y)), 0, bm.height - 1);
  int y1 = std::clamp(static_cast<int>(std::ceil(src.y + src.h)), y0 + 1, bm.height);
  int rw = x1 - x0;
  std::vector<std::uint32_t> texels(static_cast<std::size_t>(rw) * (y1 - y0));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Rgba8& p = bm.At(x, y);
      texels[static_cast<std::size_t>(y - y0) * rw + (x - x0)] = PixelSpans::Premultiply(p.r, p.g, p.b, p.a);
    }

  std::vector<Tap> across, down;
  BuildTaps(src.x, src.w, bm.width, out.width, texture.sampling, across);
  BuildTaps(src.y, src.h, bm.height, out.height, texture.sampling, down);
  for (int y = 0; y < out.height; ++y) {
    const Tap& ty = down[static_cast<std::size_t>(y)];
    const std::uint32_t* r0 = texels.data() + static_cast<std::size_t>(ty.first - y0) * rw;
    const std::uint32_t* r1 = texels.data() + static_cast<std::size_t>(ty.second - y0) * rw;
    std::uint32_t* o = out.pixels.data() + static_cast<std::size_t>(y) * out.width;
    for (int x = 0; x < out.width; ++x) {
      const Tap& tx = across[static_cast<std::size_t>(x)];
      int a = tx.first - x0, b = tx.second - x0;
      std::uint32_t top = Mix(r0[a], r0[b], tx.weight);
      std::uint32_t bottom = Mix(r1[a], r1[b], tx.weight);
      o[x] = Mix(top, bottom, ty.weight);
    }
  }
  MeasureRows(out);
}

}  // namespace Engine
