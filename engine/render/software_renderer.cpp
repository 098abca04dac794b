/*
 * Turns a draw list into pixels in three passes. Commands first become jobs with a pixel box, a
 * colour and perhaps a resampled image; the jobs' opaque boxes then give each 16-pixel block the
 * last job that hides what is under it; finally the clear and the jobs are drawn in list order,
 * skipping blocks a later job hides. Jobs point into the command list, the clips, the image cache
 * and the scratch images, so these must stay put until drawing ends. The target holds
 * premultiplied pixels meanwhile and is converted back last.
 */
#include "engine/render/software_renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "engine/core/bit_cast.h"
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
// About 16.8 million pixels, or 64 MiB at four bytes each, so one kept image of this size still
// fits the default 96 MiB budget.
constexpr std::int64_t kLargestKeptArea = std::int64_t{4096} * 4096;
// The grain of hiding: a block under a later opaque command is skipped.
constexpr int kBlockShift = 4;
constexpr int kBlock = 1 << kBlockShift;

// First pixel whose centre is at or after v.
int PixelEdge(float v) {
  // Written as a negated comparison because NaN fails every comparison. The limits keep the cast
  // within int and let two edges be subtracted without overflow.
  if (!(v > -1e7f)) return -10'000'000;  // also NaN
  if (v > 1e7f) return 10'000'000;
  // Pixel x has its centre at x + 0.5, so 2.5 gives 2 and 2.6 gives 3. Begins and exclusive ends
  // both use this rule, so rectangles sharing an edge neither overlap nor leave a gap.
  return static_cast<int>(std::ceil(v - 0.5f));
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
    // A negative amount sweeps anticlockwise from the start.
    float d = amount >= 0 ? turn - start : start - turn;
    // Wraps the distance into one turn so that a slice can cross 12 o'clock: with start 0.9 and
    // turn 0.1, -0.8 becomes 0.2, inside an amount of 0.25.
    d -= std::floor(d);
    return d < std::fabs(amount);
  }
};

// Must run once per row, after all blending there: a second pass would divide the colours by alpha
// again.
void Unpremultiply(Bitmap& target, int y0, int y1) {
  const auto first = target.pixels.begin() + static_cast<std::ptrdiff_t>(y0) * target.width;
  const auto last = target.pixels.begin() + static_cast<std::ptrdiff_t>(y1) * target.width;
  for (auto it = first; it != last; ++it) {
    Rgba8& p = *it;
    // At full alpha the premultiplied and straight forms are the same.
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
  mix(BitCast<std::uint32_t>(k.sx));
  mix(BitCast<std::uint32_t>(k.sy));
  mix(BitCast<std::uint32_t>(k.sw));
  mix(BitCast<std::uint32_t>(k.sh));
  // Width fills the upper 32 bits and height the lower; the unsigned cast keeps a sign extension
  // from spilling into the width.
  mix(static_cast<std::uint64_t>(k.width) << 32 | static_cast<std::uint32_t>(k.height));
  return static_cast<std::size_t>(h);
}

// Only narrows the range passed in, so the caller sets it first. A row with nothing left comes
// back with left >= right.
void SoftwareRenderer::Clip::Row(int y, int& left, int& right) const {
  const float cy = static_cast<float>(y) + 0.5f;
  float inset = 0;
  if (radius > 0) {
    // Into a corner's square: the circle leaves less of the row.
    float into = std::max(y0 + radius - cy, cy - (y1 - radius));
    // With radius 10 and y0 = 0, row 0 has its centre at 0.5, so into is 9.5 and the inset about
    // 6.88: with x0 = 0 the row starts at pixel 7. The max keeps the root's argument from going
    // negative.
    if (into > 0) inset = radius - std::sqrt(std::max(0.0f, radius * radius - into * into));
  }
  left = std::max(left, PixelEdge(x0 + inset));
  right = std::min(right, PixelEdge(x1 - inset));
}

void SoftwareRenderer::Execute(const DrawList& list, Bitmap& target) {
  // Advanced before drawing, so that images used now carry the new number when Evict compares
  // ages.
  ++_frame;
  int w = std::max(0, list.size.x), h = std::max(0, list.size.y);
  if (target.width != w || target.height != h) target = Bitmap(w, h);
  Draw(list, target, 0, h, true);
  // Has to follow Draw, as jobs point at cached images.
  Evict();
}

void SoftwareRenderer::ExecuteRows(const DrawList& list, Bitmap& target, int y0, int y1) {
  int w = std::max(0, list.size.x), h = std::max(0, list.size.y);
  if (target.width != w || target.height != h) return;
  // Clamping y1 from y0 upwards turns a reversed range into an empty one.
  y0 = std::clamp(y0, 0, h), y1 = std::clamp(y1, y0, h);
  if (target.pixels.size() < static_cast<std::size_t>(y1) * w) return;
  if (y0 < y1) Draw(list, target, y0, y1, false);
}

void SoftwareRenderer::Draw(const DrawList& list, Bitmap& target, int rowBegin, int rowEnd, bool whole) {
  _scratchUsed = 0;
  const int w = target.width, h = target.height;
  // All clips are built before any job: jobs keep pointers into this vector, which growth would
  // break. One entry per list clip keeps the commands' clip indexes valid.
  _clips.clear();
  for (const ClipRect& c : list.clips) {
    Clip clip;
    const float r = std::clamp(c.radius, 0.0f, std::min(c.rect.w, c.rect.h) * 0.5f);
    clip.x0 = c.rect.x, clip.y0 = c.rect.y, clip.x1 = c.rect.x + c.rect.w, clip.y1 = c.rect.y + c.rect.h;
    clip.radius = r > 0 ? r : 0;
    clip.box = {PixelEdge(clip.x0), PixelEdge(clip.y0), PixelEdge(clip.x1), PixelEdge(clip.y1)};
    // Whole rows between the corners' squares.
    clip.inner = {clip.box.x0, PixelEdge(clip.y0 + clip.radius), clip.box.x1, PixelEdge(clip.y1 - clip.radius)};
    _clips.push_back(clip);
  }
  _jobs.clear();
  for (const DrawCommand& c : list.commands) {
    Job job;
    // An index outside the list means the command is not clipped.
    const Clip* clip = c.clip >= 0 && static_cast<std::size_t>(c.clip) < _clips.size()
                           ? &_clips[static_cast<std::size_t>(c.clip)]
                           : nullptr;
    // Commands that show nothing get no job, so job numbers follow draw order but are not command
    // indexes.
    if (MakeJob(c, clip, w, h, rowBegin, rowEnd, whole, job)) _jobs.push_back(job);
  }
  FindFloors(w, h);

  // Each job, and the clear before all (job -1), is drawn in runs of the
  // blocks no later job covers, one band of blocks at a time.
  const std::uint32_t clear = PremultipliedColor(list.clearColor);
  const int across = (w + kBlock - 1) >> kBlockShift;
  // For job 2 with x from 10 to 70 and floors 0, 3, 0, 0, 0, block 1 is skipped and the runs drawn
  // are [10, 16) and [32, 70).
  auto inRuns = [&](std::int32_t j, const Box& box, auto&& draw) {
    for (int by = box.y0 >> kBlockShift; by <= (box.y1 - 1) >> kBlockShift; ++by) {
      const std::int32_t* floor = _floor.data() + static_cast<std::size_t>(by) * across;
      int y0 = std::max(box.y0, by * kBlock), y1 = std::min(box.y1, (by + 1) * kBlock);
      int bx = box.x0 >> kBlockShift, last = (box.x1 - 1) >> kBlockShift;
      while (bx <= last) {
        // Strictly greater, because the covering job itself must still be drawn in its blocks.
        if (floor[bx] > j) {
          ++bx;
          continue;
        }
        int first = bx;
        while (bx <= last && floor[bx] <= j) ++bx;
        draw(Box{std::max(box.x0, first * kBlock), y0, std::min(box.x1, bx * kBlock), y1});
      }
    }
  };
  if (w > 0 && rowBegin < rowEnd)
    inRuns(-1, Box{0, rowBegin, w, rowEnd}, [&](const Box& b) {
      for (int y = b.y0; y < b.y1; ++y) Fill(&target.At(b.x0, y), b.x1 - b.x0, clear);
    });
  for (std::size_t j = 0; j < _jobs.size(); ++j)
    inRuns(static_cast<std::int32_t>(j), _jobs[j].box, [&](const Box& b) { DrawJob(_jobs[j], b, target); });
  // Blending over an opaque clear leaves alpha full, so the conversion is needed only for a
  // see-through one.
  if (list.clearColor.a != 255) Unpremultiply(target, rowBegin, rowEnd);
}

// Reuses the images of earlier draws and adds one only when all are taken. The caller must fill
// it, as it may hold old pixels.
PreparedImage& SoftwareRenderer::ScratchImage() {
  if (_scratchUsed == _scratch.size()) _scratch.emplace_back();
  return _scratch[_scratchUsed++];
}

bool SoftwareRenderer::MakeJob(const DrawCommand& c, const Clip* clip, int w, int h, int rowBegin, int rowEnd,
                               bool whole, Job& job) {
  // Negated so that NaN sizes are rejected along with zero and negative ones.
  if (!(c.dst.w > 0) || !(c.dst.h > 0)) return false;
  Box full{PixelEdge(c.dst.x), PixelEdge(c.dst.y), PixelEdge(c.dst.x + c.dst.w), PixelEdge(c.dst.y + c.dst.h)};
  job = {&c, nullptr, full.x0, full.y0, {}, {}, PremultipliedColor(c.color), nullptr};
  job.box = {std::max(full.x0, 0), std::max(full.y0, 0), std::min(full.x1, w), std::min(full.y1, h)};
  if (clip) {
    job.box = {std::max(job.box.x0, clip->box.x0), std::max(job.box.y0, clip->box.y0),
               std::min(job.box.x1, clip->box.x1), std::min(job.box.y1, clip->box.y1)};
    // A square clip is already fully applied by the box; only rounded corners need work per row.
    if (clip->radius > 0) job.clip = clip;
  }
  if (job.box.Empty() || (job.color >> 24) == 0) return false;
  // The visible part of the whole target: what decides how an image is
  // resampled, so that a band of rows gets the pixels the whole would.
  const Box visible = job.box;
  job.box.y0 = std::max(job.box.y0, rowBegin);
  job.box.y1 = std::min(job.box.y1, rowEnd);
  if (job.box.Empty()) return false;
  // What the clip surely lets through bounds what the command surely covers.
  auto opaqueWithin = [&](Box b) {
    if (!clip) return b;
    return Box{std::max(b.x0, clip->inner.x0), std::max(b.y0, clip->inner.y0), std::min(b.x1, clip->inner.x1),
               std::min(b.y1, clip->inner.y1)};
  };
  // A pie slice leaves parts of its box untouched, so it never hides what is below.
  const bool opaque = (job.color >> 24) == 255 && !c.IsPieSlice();
  if (c.texture == kNoTexture) {
    if (opaque) job.opaque = opaqueWithin(job.box);
    return true;
  }
  const StoredTexture* texture = _textures.Find(c.texture);
  if (!texture) return false;
  // Both are above zero, since an empty full box would have left job.box empty and returned
  // earlier.
  int fw = full.x1 - full.x0, fh = full.y1 - full.y0;
  const bool sized = fw <= kLargestKeptSide && fh <= kLargestKeptSide;
  // The image the command shows: its source region at the size it is drawn,
  // from the target pixel (ix, iy).
  Rect src = c.src;
  int ix = full.x0, iy = full.y0, iw = fw, ih = fh;
  if (!sized) {
    // Far larger than any target: only the visible part is resampled, at
    // its own size.
    float kx = c.src.w / static_cast<float>(fw), ky = c.src.h / static_cast<float>(fh);
    // kx and ky are texels per target pixel. For 100 texels drawn 20000 pixels wide, kx is 0.005:
    // a view starting 8000 pixels in and 1000 wide samples 5 texels from texel 40.
    src = {c.src.x + static_cast<float>(visible.x0 - full.x0) * kx,
           c.src.y + static_cast<float>(visible.y0 - full.y0) * ky, static_cast<float>(visible.x1 - visible.x0) * kx,
           static_cast<float>(visible.y1 - visible.y0) * ky};
    ix = visible.x0, iy = visible.y0, iw = visible.x1 - visible.x0, ih = visible.y1 - visible.y0;
  }
  // A region far larger than the target (a cover stretched past the screen's
  // sides) is resampled only where it shows, not kept whole.
  const std::int64_t area = std::int64_t{fw} * fh;
  // On a 1920 x 1080 target the last limit is 4147200 pixels: a 2560 x 1440 image is kept, a 3840
  // x 2160 one is not. Band drawing never uses the cache, since it neither advances the frame nor
  // evicts.
  if (whole && sized && area <= kLargestKeptArea && area <= 2 * std::int64_t{w} * h) {
    job.image = &Prepare(c, *texture, fw, fh);
  } else {
    const Box& v = job.box;
    PreparedImage& image = ScratchImage();
    PrepareImagePart(*texture, src, iw, ih, {v.x0 - ix, v.y0 - iy, v.x1 - v.x0, v.y1 - v.y0}, image);
    job.image = &image;
    // The scratch image holds only the job's box, so its first pixel lands on the box's corner
    // instead of the full rectangle's.
    job.ox = v.x0;
    job.oy = v.y0;
  }
  const PreparedImage::Core& core = job.image->core;
  // The core is in image pixels and is shifted to the target before trimming. Without a core,
  // opaque stays empty and the job hides nothing.
  if (opaque && core.x0 < core.x1)
    job.opaque = opaqueWithin({std::max(job.ox + core.x0, job.box.x0), std::max(job.oy + core.y0, job.box.y0),
                               std::min(job.ox + core.x1, job.box.x1), std::min(job.oy + core.y1, job.box.y1)});
  return true;
}

const PreparedImage& SoftwareRenderer::Prepare(const DrawCommand& c, const StoredTexture& texture, int width,
                                               int height) {
  // The version is part of the key, so a texture whose version changes gets a new image and the
  // old one ages out.
  Key key{c.texture, texture.version, c.src.x, c.src.y, c.src.w, c.src.h, width, height};
  // References to map elements survive later insertions, so images handed to earlier jobs stay
  // valid.
  auto [it, added] = _cache.try_emplace(key);
  it->second.lastUsed = _frame;
  if (added) {
    PrepareImage(texture, c.src, width, height, it->second.image);
    // Evict subtracts the same figure, so a cached image must not change size.
    _cachedBytes += it->second.image.Bytes();
  }
  return it->second.image;
}

void SoftwareRenderer::FindFloors(int w, int h) {
  const int across = (w + kBlock - 1) >> kBlockShift, down = (h + kBlock - 1) >> kBlockShift;
  // -1 is also the clear's job number, so the clear is drawn just where no job covers a block.
  _floor.assign(static_cast<std::size_t>(across) * down, -1);
  // Blocks wholly inside a job's opaque pixels need nothing drawn before it.
  for (std::size_t j = 0; j < _jobs.size(); ++j) {
    // Jobs go in ascending order, so a later cover overwrites an earlier one.
    const Box& o = _jobs[j].opaque;
    if (o.Empty()) continue;
    // Begins round up and ends round down: opaque pixels [10, 70) cover blocks 1 to 3.
    int bx0 = (o.x0 + kBlock - 1) >> kBlockShift, by0 = (o.y0 + kBlock - 1) >> kBlockShift;
    // A partial block at the target's edge counts as covered when the opaque box reaches that
    // edge. With w = 100 there are 7 blocks, and 100 >> 4 alone would leave out the last.
    int bx1 = o.x1 == w ? across : o.x1 >> kBlockShift, by1 = o.y1 == h ? down : o.y1 >> kBlockShift;
    for (int by = by0; by < by1; ++by)
      for (int bx = bx0; bx < bx1; ++bx)
        _floor[static_cast<std::size_t>(by) * across + bx] = static_cast<std::int32_t>(j);
  }
}

void SoftwareRenderer::DrawJob(const Job& job, Box clip, Bitmap& target) const {
  Box box{std::max(job.box.x0, clip.x0), std::max(job.box.y0, clip.y0), std::min(job.box.x1, clip.x1),
          std::min(job.box.y1, clip.y1)};
  if (box.Empty()) return;
  const DrawCommand& c = *job.command;
  const std::uint32_t color = job.color;
  const bool pie = c.IsPieSlice();
  const Pie slice(c);

  // The part of row y this job draws: the box, narrowed at rounded corners.
  auto span = [&](int y, int& x0, int& x1) {
    x0 = box.x0, x1 = box.x1;
    if (job.clip) job.clip->Row(y, x0, x1);
    return x0 < x1;
  };

  if (!job.image) {
    for (int y = box.y0; y < box.y1; ++y) {
      int x0, x1;
      if (!span(y, x0, x1)) continue;
      Rgba8* row = &target.At(x0, y);
      int n = x1 - x0;
      if (pie) {
        for (int x = x0; x < x1; ++x, ++row)
          if (slice.Contains(x, y)) Store(row, Over(Load(row), color));
      } else if ((color >> 24) == 255) {
        Fill(row, n, color);
      } else {
        FillOver(row, n, color);
      }
    }
    return;
  }

  const PreparedImage& image = *job.image;
  for (int y = box.y0; y < box.y1; ++y) {
    int x0, x1;
    if (!span(y, x0, x1)) continue;
    const PreparedImage::Row& r = image.rows[static_cast<std::size_t>(y - job.oy)];
    // Trims the row's transparent ends as well as the clipped parts.
    int begin = std::max(job.ox + r.begin, x0), end = std::min(job.ox + r.end, x1);
    if (begin >= end) continue;
    // Pixel x of the target row takes image pixel x - ox.
    const std::uint32_t* src =
        image.pixels.data() + static_cast<std::size_t>(y - job.oy) * image.width + (begin - job.ox);
    Rgba8* dst = &target.At(begin, y);
    if (pie) {
      for (int x = begin; x < end; ++x, ++src, ++dst)
        if (slice.Contains(x, y)) Store(dst, Over(Load(dst), Multiply(*src, color)));
      continue;
    }
    // Solid bounds become offsets from begin. With ox 100, an image row [2, 50) solid in [10, 40)
    // and a box starting at 120, begin is 120, solid0 is 0, solid1 is 20 and n is 30.
    int solid0 = std::clamp(job.ox + r.solidBegin, begin, end) - begin;
    // Clamped from solid0 upwards, so the solid length is never negative.
    int solid1 = std::clamp(job.ox + r.solidEnd, begin + solid0, end) - begin;
    int n = end - begin;
    if (r.uniform && solid1 > solid0) {
      // Edges blended pixel by pixel, the opaque run filled.
      std::uint32_t fill = color == kWhite ? r.color : Multiply(r.color, color);
      if (color == kWhite) {
        CopyOver(dst, src, solid0);
        CopyOver(dst + solid1, src + solid1, n - solid1);
      } else {
        CopyTintedOver(dst, src, solid0, color);
        CopyTintedOver(dst + solid1, src + solid1, n - solid1, color);
      }
      // A translucent tint makes even a solid run see-through, and then it has to be blended.
      if ((fill >> 24) == 255) {
        Fill(dst + solid0, solid1 - solid0, fill);
      } else {
        FillOver(dst + solid0, solid1 - solid0, fill);
      }
    } else if (color == kWhite) {
      CopyOver(dst, src, solid0);
      // A white tint changes nothing, so solid pixels replace the target's without reading them.
      Copy(dst + solid0, src + solid0, solid1 - solid0);
      CopyOver(dst + solid1, src + solid1, n - solid1);
    } else if ((color >> 24) == 255) {
      CopyTintedOver(dst, src, solid0, color);
      // An opaque tint keeps solid pixels solid, so they can still overwrite.
      CopyTinted(dst + solid0, src + solid0, solid1 - solid0, color);
      CopyTintedOver(dst + solid1, src + solid1, n - solid1, color);
    } else {
      // Under a translucent tint no pixel stays opaque, so the whole run is blended.
      CopyTintedOver(dst, src, n, color);
    }
  }
}

void SoftwareRenderer::Evict() {
  for (auto it = _cache.begin(); it != _cache.end();) {
    // An image last used in frame 10 is kept through frame 130 and dropped in 131.
    if (it->second.lastUsed + kKeepFrames < _frame) {
      _cachedBytes -= it->second.image.Bytes();
      it = _cache.erase(it);
    } else {
      ++it;
    }
  }
  // Drops the least recently used first. This can reach images used in the current frame, which
  // are then resampled when next drawn.
  while (_cachedBytes > _budget && !_cache.empty()) {
    auto oldest = std::min_element(_cache.begin(), _cache.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
    _cachedBytes -= oldest->second.image.Bytes();
    _cache.erase(oldest);
  }
}

}  // namespace Engine
