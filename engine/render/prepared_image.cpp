#include "engine/render/prepared_image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/pixel_spans.h"

namespace Engine {
namespace {

constexpr std::size_t kLargestKeptScratch = std::size_t{1} << 20;

// One axis of the mapping from target pixels to texels: for target pixel i,
// the two texels to mix and the weight (0..256) of the second.
struct Tap {
  std::int32_t first, second;
  std::uint32_t weight;
};

// floor(v) as an int, for any float (NaN reads as 0).
int TexelIndex(float v) {
  if (!(v == v)) return 0;
  return static_cast<int>(std::floor(std::clamp(v, -1e7f, 1e7f)));
}

void BuildTaps(float srcStart, float srcSize, int texels, int count, Sampling sampling, std::vector<Tap>& taps) {
  taps.resize(static_cast<std::size_t>(count));
  // Texels the region covers, at least partly; reads stay inside them.
  int lo = std::clamp(TexelIndex(srcStart), 0, texels - 1);
  int hi = std::clamp(TexelIndex(std::ceil(srcStart + srcSize)) - 1, lo, texels - 1);
  float step = srcSize / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    // The centre of target pixel i, in texels, kept near the texels read
    // (so the conversions below stay defined for any region).
    float u = std::clamp(srcStart + (static_cast<float>(i) + 0.5f) * step, static_cast<float>(lo) - 1,
                         static_cast<float>(hi) + 2);
    if (!(u == u)) u = static_cast<float>(lo);  // NaN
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
  using PixelSpans::FindAlpha255;
  image.rows.resize(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    const std::uint32_t* row = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
    PreparedImage::Row r;
    int begin = PixelSpans::FindVisible(row, 0, image.width), end = image.width;
    while (end > begin && (row[end - 1] >> 24) == 0) --end;
    r.begin = begin;
    r.end = end;
    // The longest opaque run; shapes drawn by the game are convex, so this
    // is the inside of the row.
    int best = 0, bestAt = begin;
    for (int x = FindAlpha255(row, begin, end, true); x < end; x = FindAlpha255(row, x, end, true)) {
      int stop = FindAlpha255(row, x, end, false);
      if (stop - x > best) best = stop - x, bestAt = x;
      x = stop;
    }
    r.solidBegin = bestAt;
    r.solidEnd = bestAt + best;
    if (best > 0) {
      r.color = row[bestAt];
      r.uniform = PixelSpans::AllEqual(row + bestAt, best, r.color);
    }
    image.rows[static_cast<std::size_t>(y)] = r;
  }
  FindCore(image);
}

}  // namespace

void PrepareImage(const StoredTexture& texture, Rect src, int width, int height, PreparedImage& out) {
  PrepareImagePart(texture, src, width, height, {0, 0, width, height}, out);
}

void PrepareImagePart(const StoredTexture& texture, Rect src, int width, int height, ImagePart part,
                      PreparedImage& out) {
  width = std::max(0, width);
  height = std::max(0, height);
  part.x = std::clamp(part.x, 0, width);
  part.y = std::clamp(part.y, 0, height);
  out.width = std::clamp(part.width, 0, width - part.x);
  out.height = std::clamp(part.height, 0, height - part.y);
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  const Coverage* coverage = texture.coverage.get();
  const Bitmap* rgba = texture.pixels.get();
  const int texWidth = coverage ? coverage->width : rgba ? rgba->width : 0;
  const int texHeight = coverage ? coverage->height : rgba ? rgba->height : 0;
  if (texWidth <= 0 || texHeight <= 0 || out.pixels.empty()) {
    std::fill(out.pixels.begin(), out.pixels.end(), 0);
    MeasureRows(out);
    return;
  }
  // The texel columns the region covers, at least partly (the taps read no others).
  int x0 = std::clamp(TexelIndex(src.x), 0, texWidth - 1);
  int x1 = std::clamp(TexelIndex(std::ceil(src.x + src.w)), x0 + 1, texWidth);
  // Scratch kept between calls: resampling happens in bursts, mostly of
  // small images. A very wide one's scratch is let go after it.
  thread_local std::vector<std::uint32_t> texelRow, wide;
  thread_local std::vector<Tap> across, down;

  // The taps of the whole image, of which the part uses its own.
  BuildTaps(src.x, src.w, texWidth, width, texture.sampling, across);
  BuildTaps(src.y, src.h, texHeight, height, texture.sampling, down);
  across.erase(across.begin(), across.begin() + part.x);
  across.resize(static_cast<std::size_t>(out.width));
  down.erase(down.begin(), down.begin() + part.y);
  down.resize(static_cast<std::size_t>(out.height));

  // Across first, one texel row at a time, premultiplied before filtering so
  // see-through texels do not darken their neighbours; then down, a whole
  // row at a time with one weight. The rows an output row mixes only move
  // down the texture, so two resampled rows are all there is to keep, not
  // the whole region (three copies of a large image, before).
  texelRow.resize(static_cast<std::size_t>(x1 - x0));
  wide.resize(2 * static_cast<std::size_t>(out.width));
  int wideRowOf[2] = {-1, -1};
  auto resampledRow = [&](int y, int keep) -> const std::uint32_t* {
    for (int slot = 0; slot < 2; ++slot)
      if (wideRowOf[slot] == y) return wide.data() + static_cast<std::size_t>(slot) * out.width;
    const int slot = wideRowOf[0] == keep ? 1 : 0;
    for (int x = x0; x < x1; ++x) {
      std::uint32_t& t = texelRow[static_cast<std::size_t>(x - x0)];
      if (coverage) {
        std::uint8_t a = coverage->At(x, y);  // white at this alpha
        t = PixelSpans::Premultiply(255, 255, 255, a);
      } else {
        const Rgba8& p = rgba->At(x, y);
        t = PixelSpans::Premultiply(p.r, p.g, p.b, p.a);
      }
    }
    std::uint32_t* o = wide.data() + static_cast<std::size_t>(slot) * out.width;
    for (int x = 0; x < out.width; ++x) {
      const Tap& tx = across[static_cast<std::size_t>(x)];
      o[x] = Mix(texelRow[static_cast<std::size_t>(tx.first - x0)], texelRow[static_cast<std::size_t>(tx.second - x0)],
                 tx.weight);
    }
    wideRowOf[slot] = y;
    return o;
  };
  for (int y = 0; y < out.height; ++y) {
    const Tap& ty = down[static_cast<std::size_t>(y)];
    const std::uint32_t* first = resampledRow(ty.first, -1);
    const std::uint32_t* second = resampledRow(ty.second, ty.first);
    PixelSpans::MixRows(first, second, ty.weight, out.pixels.data() + static_cast<std::size_t>(y) * out.width,
                        out.width);
  }
  MeasureRows(out);
  for (std::vector<std::uint32_t>* scratch : {&texelRow, &wide})
    if (scratch->capacity() * sizeof(std::uint32_t) > kLargestKeptScratch) std::vector<std::uint32_t>().swap(*scratch);
}

}  // namespace Engine
