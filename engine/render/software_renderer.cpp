#include "engine/render/software_renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "engine/render/pixel_spans.h"

namespace Engine {
namespace {

using namespace PixelSpans;

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
// Frames an unused region stays resampled.
constexpr std::uint64_t kKeepFrames = 120;
// Regions larger than this (mostly off the target) are resampled for the
// visible part only, each time.
constexpr int kLargestKeptSide = 8192;
constexpr std::int64_t kLargestKeptArea = std::int64_t{4096} * 4096;

struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
  PixelBox Clipped(int w, int h) const { return {std::max(x0, 0), std::max(y0, 0), std::min(x1, w), std::min(y1, h)}; }
};

// First pixel whose centre is at or after v.
int PixelEdge(float v) {
  if (!(v > -1e7f)) return -10'000'000;  // also NaN
  if (v > 1e7f) return 10'000'000;
  return static_cast<int>(std::ceil(v - 0.5f));
}

PixelBox Covered(const Rect& r) {
  if (!(r.w > 0) || !(r.h > 0)) return {};
  return {PixelEdge(r.x), PixelEdge(r.y), PixelEdge(r.x + r.w), PixelEdge(r.y + r.h)};
}

std::uint32_t PremultipliedColor(Rgba8 c) { return Premultiply(c.r, c.g, c.b, c.a); }

// Whether a pixel centre lies in the command's pie slice.
struct Pie {
  float cx, cy, start, amount;
  explicit Pie(const DrawCommand& c)
      : cx(c.dst.x + c.dst.w * 0.5f), cy(c.dst.y + c.dst.h * 0.5f), start(c.fillStart), amount(c.fillAmount) {}
  bool Contains(int x, int y) const {
    float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
    float turn = std::atan2(dx, -dy) / (2 * std::numbers::pi_v<float>);  // clockwise from 12 o'clock
    float d = amount >= 0 ? turn - start : start - turn;
    d -= std::floor(d);
    return d < std::fabs(amount);
  }
};

void Unpremultiply(Bitmap& target) {
  for (Rgba8& p : target.pixels) {
    if (p.a == 255) continue;
    std::uint8_t out[4];
    PixelSpans::Unpremultiply(Load(&p), out);
    p = {out[0], out[1], out[2], out[3]};
  }
}

}  // namespace

std::size_t SoftwareRenderer::KeyHash::operator()(const Key& k) const {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  mix(k.texture);
  mix(k.version);
  mix(std::bit_cast<std::uint32_t>(k.sx));
  mix(std::bit_cast<std::uint32_t>(k.sy));
  mix(std::bit_cast<std::uint32_t>(k.sw));
  mix(std::bit_cast<std::uint32_t>(k.sh));
  mix(static_cast<std::uint64_t>(k.width) << 32 | static_cast<std::uint32_t>(k.height));
  return static_cast<std::size_t>(h);
}

void SoftwareRenderer::Execute(const DrawList& list, Bitmap& target) {
  ++_frame;
  int w = std::max(0, list.size.x), h = std::max(0, list.size.y);
  if (target.width != w || target.height != h) target = Bitmap(w, h);
  Fill(target.pixels.data(), w * h, PremultipliedColor(list.clearColor));
  for (const DrawCommand& c : list.commands) {
    if (c.texture == kNoTexture) {
      DrawSolid(c, target);
    } else if (const StoredTexture* texture = _textures.Find(c.texture)) {
      DrawTextured(c, *texture, target);
    }
  }
  if (list.clearColor.a != 255) Unpremultiply(target);
  Evict();
}

void SoftwareRenderer::DrawSolid(const DrawCommand& c, Bitmap& target) {
  PixelBox box = Covered(c.dst).Clipped(target.width, target.height);
  std::uint32_t color = PremultipliedColor(c.color);
  if (box.Empty() || (color >> 24) == 0) return;
  int n = box.x1 - box.x0;
  if (c.IsPieSlice()) {
    Pie pie(c);
    for (int y = box.y0; y < box.y1; ++y)
      for (int x = box.x0; x < box.x1; ++x)
        if (pie.Contains(x, y)) Store(&target.At(x, y), Over(Load(&target.At(x, y)), color));
    return;
  }
  for (int y = box.y0; y < box.y1; ++y) {
    Rgba8* row = &target.At(box.x0, y);
    if ((color >> 24) == 255) {
      Fill(row, n, color);
    } else {
      FillOver(row, n, color);
    }
  }
}

const PreparedImage& SoftwareRenderer::Prepare(const DrawCommand& c, const StoredTexture& texture, int width,
                                               int height) {
  Key key{c.texture, texture.version, c.src.x, c.src.y, c.src.w, c.src.h, width, height};
  auto [it, added] = _cache.try_emplace(key);
  it->second.lastUsed = _frame;
  if (added) {
    PrepareImage(texture, c.src, width, height, it->second.image);
    _cachedBytes += it->second.image.Bytes();
  }
  return it->second.image;
}

void SoftwareRenderer::DrawTextured(const DrawCommand& c, const StoredTexture& texture, Bitmap& target) {
  PixelBox full = Covered(c.dst);
  PixelBox box = full.Clipped(target.width, target.height);
  std::uint32_t tint = PremultipliedColor(c.color);
  if (box.Empty() || (tint >> 24) == 0) return;
  int fw = full.x1 - full.x0, fh = full.y1 - full.y0;

  const PreparedImage* image;
  int ox = full.x0, oy = full.y0;
  if (fw <= kLargestKeptSide && fh <= kLargestKeptSide && std::int64_t{fw} * fh <= kLargestKeptArea) {
    image = &Prepare(c, texture, fw, fh);
  } else {
    float kx = c.src.w / static_cast<float>(fw), ky = c.src.h / static_cast<float>(fh);
    Rect visible{c.src.x + static_cast<float>(box.x0 - full.x0) * kx,
                 c.src.y + static_cast<float>(box.y0 - full.y0) * ky, static_cast<float>(box.x1 - box.x0) * kx,
                 static_cast<float>(box.y1 - box.y0) * ky};
    PrepareImage(texture, visible, box.x1 - box.x0, box.y1 - box.y0, _scratch);
    image = &_scratch;
    ox = box.x0;
    oy = box.y0;
  }

  const bool pie = c.IsPieSlice();
  const Pie slice(c);
  for (int y = box.y0; y < box.y1; ++y) {
    const PreparedImage::Row& r = image->rows[static_cast<std::size_t>(y - oy)];
    int begin = std::max(ox + r.begin, box.x0), end = std::min(ox + r.end, box.x1);
    if (begin >= end) continue;
    // Pixel x of the target row takes image pixel x - ox.
    const std::uint32_t* src = image->pixels.data() + static_cast<std::size_t>(y - oy) * image->width + (begin - ox);
    Rgba8* dst = &target.At(begin, y);
    if (pie) {
      for (int x = begin; x < end; ++x, ++src, ++dst)
        if (slice.Contains(x, y)) Store(dst, Over(Load(dst), Multiply(*src, tint)));
      continue;
    }
    int solid0 = std::clamp(ox + r.solidBegin, begin, end) - begin;
    int solid1 = std::clamp(ox + r.solidEnd, begin + solid0, end) - begin;
    int n = end - begin;
    if (tint == kWhite) {
      CopyOver(dst, src, solid0);
      Copy(dst + solid0, src + solid0, solid1 - solid0);
      CopyOver(dst + solid1, src + solid1, n - solid1);
    } else if ((tint >> 24) == 255) {
      CopyTintedOver(dst, src, solid0, tint);
      CopyTinted(dst + solid0, src + solid0, solid1 - solid0, tint);
      CopyTintedOver(dst + solid1, src + solid1, n - solid1, tint);
    } else {
      CopyTintedOver(dst, src, n, tint);
    }
  }
}

void SoftwareRenderer::Evict() {
  for (auto it = _cache.begin(); it != _cache.end();) {
    if (it->second.lastUsed + kKeepFrames < _frame) {
      _cachedBytes -= it->second.image.Bytes();
      it = _cache.erase(it);
    } else {
      ++it;
    }
  }
  while (_cachedBytes > _budget && !_cache.empty()) {
    auto oldest = std::min_element(_cache.begin(), _cache.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
    _cachedBytes -= oldest->second.image.Bytes();
    _cache.erase(oldest);
  }
}

}  // namespace Engine
