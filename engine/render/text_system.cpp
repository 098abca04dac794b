/*
 * Turns text into coloured glyph quads on a draw list, doing the costly work once per text, style
 * and box size. Draw first tries the layout its caller remembers, then the hashed cache, and only
 * then lays the text out, which picks a size bucket, builds its atlas on first use and uploads new
 * glyphs. Append then copies the finished quads to the box's place and colours them. The draw
 * counter dates the layouts for trimming, and the generation tells callers when their remembered
 * pointers have expired.
 */
#include "engine/render/text_system.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Engine {
namespace {

// The first value is 1, so a default RememberedLayout, with generation 0, matches no system.
std::uint64_t NextGeneration() {
  static std::atomic<std::uint64_t> generations{0};
  return ++generations;
}

}  // namespace

TextSystem::TextSystem(TextureMaker& textures, std::shared_ptr<const Font> font)
    : _textures(textures), _font(std::move(font)), _generation(NextGeneration()) {}

// Destroys the textures BucketFor made, so the TextureMaker must outlive this system.
TextSystem::~TextSystem() {
  for (Bucket& b : _buckets)
    if (b.texture != kNoTexture) _textures.DestroyTexture(b.texture);
}

// Size 30 gives 33. Above 247 the last bucket is used and its glyphs are scaled up.
float TextSystem::BucketSize(float size) {
  for (float b : kBuckets)
    if (size <= b) return b;
  return kBuckets.back();
}

int TextSystem::AtlasCount() const {
  return static_cast<int>(
      std::count_if(_buckets.begin(), _buckets.end(), [](const Bucket& b) { return b.atlas.has_value(); }));
}

TextSystem::Bucket* TextSystem::BucketFor(float size) {
  if (!_font) return nullptr;
  float bucketSize = BucketSize(size);
  // The exact float search is sound because BucketSize returns an element of this same array.
  auto index = static_cast<std::size_t>(std::find(kBuckets.begin(), kBuckets.end(), bucketSize) - kBuckets.begin());
  Bucket& b = _buckets[index];
  if (!b.atlas) {
    ++_builds;
    b.atlas.emplace(*_font, bucketSize);
    b.texture = _textures.CreateCoverageTexture(b.atlas->Pixels(), Sampling::Bilinear);
  }
  return &b;
}

TextBlockSize TextSystem::Measure(std::string_view text, float size) const {
  if (!_font) return {};
  return MeasureText(*_font, text, size);
}

float TextSystem::LeastSizeFor(Vector2Int screen) {
  constexpr float kLeastOnReference = 14;
  constexpr float kReferenceWidth = 540, kReferenceHeight = 960;
  if (screen.x <= 0 || screen.y <= 0) return 0;
  // As the interface scales: by the geometric mean of the width and height
  // ratios. Only drawn, never part of a run, so the C library's root will do.
  return kLeastOnReference *
         std::sqrt(static_cast<float>(screen.x) / kReferenceWidth * (static_cast<float>(screen.y) / kReferenceHeight));
}

float TextSystem::SizeInBox(std::string_view text, const TextStyle& style, Vector2 box) const {
  if (!_font) return style.size;
  const float fit = style.shrinkToFit ? FitTextSize(*_font, text, style.size, box) : style.size;
  // The floor wins over the fit, so text in a very small box may spill out of it. On a 1080 x 1920
  // screen the floor is 14 * sqrt(2 * 2) = 28 pixels.
  return std::max(fit, _leastSize * std::clamp(style.floorShare, 0.0f, 1.0f));
}

// Undoes the scaling in layOut: a quad half as tall as its source in the 33 bucket was drawn at
// 16.5.
float TextSystem::GlyphSizeOf(const DrawCommand& quad) const {
  for (std::size_t i = 0; i < kBuckets.size(); ++i) {
    const Bucket& b = _buckets[i];
    if (b.atlas && b.texture == quad.texture && quad.src.h > 0) return quad.dst.h / quad.src.h * kBuckets[i];
  }
  return 0;
}

// Colour is left out because Append applies it, so text that only changes colour keeps its layout.
// The fields are mixed one by one, so a new field that shapes the layout must be added here, in
// Shapes and in layOut.
std::uint64_t TextSystem::LayoutKey(std::string_view text, const TextStyle& style, float least, Vector2 box) {
  // FNV-1a over the text and the numbers that shape its layout.
  std::uint64_t h = 14695981039346656037ull;
  auto mix = [&h](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  };
  mix(text.data(), text.size());
  mix(&style.size, sizeof style.size);
  mix(&style.align, sizeof style.align);
  mix(&style.shrinkToFit, sizeof style.shrinkToFit);
  mix(&least, sizeof least);
  mix(&box.x, sizeof box.x);
  mix(&box.y, sizeof box.y);
  return h;
}

// Compares the real inputs, since two texts can share a key. A fresh cache entry never matches
// either: its text is empty, and Draw turns empty text away.
bool TextSystem::Layout::Shapes(std::string_view t, const TextStyle& style, float leastSize, Vector2 box) const {
  return text == t && size == style.size && align == style.align && shrinkToFit == style.shrinkToFit &&
         least == leastSize && boxSize.x == box.x && boxSize.y == box.y;
}

void TextSystem::layOut(Layout& layout, std::string_view text, const TextStyle& style, Vector2 box) {
  layout.text.assign(text);
  layout.size = style.size;
  layout.align = style.align;
  layout.shrinkToFit = style.shrinkToFit;
  layout.least = _leastSize * std::clamp(style.floorShare, 0.0f, 1.0f);
  layout.boxSize = box;
  layout.quads.clear();
  float size = SizeInBox(text, style, box);
  // Written this way round so that NaN stops here too. The inputs are already recorded above, so
  // the empty result is still found again.
  if (!(size > 0)) return;
  Bucket* bucket = BucketFor(size);
  if (!bucket) return;
  GlyphAtlas& atlas = *bucket->atlas;
  const TextureId texture = bucket->texture;
  float k = size / atlas.PixelSize();
  LayoutText(*_font, text, size, {0, 0, box.x, box.y}, style.align, [&](char32_t c, float pen, float baseline) {
    const AtlasGlyph& g = atlas.Find(c);
    if (!g.Visible()) return;
    layout.quads.push_back(
        {{pen + g.x0 * k, baseline + g.y0 * k, (g.x1 - g.x0) * k, (g.y1 - g.y0) * k}, g.src, {}, texture});
  });
  // New glyphs reach the texture before anything draws the list.
  if (atlas.TakeChanges()) _textures.UpdateCoverageTexture(bucket->texture, atlas.Pixels());
}

TextSystem::Layout& TextSystem::LayoutFor(std::string_view text, const TextStyle& style, float least, Vector2 box) {
  ++_lookups;
  // References to map elements survive rehashing, so callers may keep this address until the entry
  // is erased.
  Layout& layout = _layouts[LayoutKey(text, style, least, box)];
  if (!layout.Shapes(text, style, least, box)) {
    ++_layoutsMade;
    layOut(layout, text, style, box);
  }
  return layout;
}

void TextSystem::Append(DrawList& list, const Layout& layout, Rect box, Rgba8 color) {
  // Laid out in the box's own space, so text that moves keeps its layout.
  const std::size_t first = list.commands.size();
  list.commands.insert(list.commands.end(), layout.quads.begin(), layout.quads.end());
  for (std::size_t i = first; i < list.commands.size(); ++i) {
    DrawCommand& q = list.commands[i];
    q.dst.x += box.x;
    q.dst.y += box.y;
    q.color = color;
  }
}

void TextSystem::Draw(DrawList& list, std::string_view text, const TextStyle& style, Rect box) {
  RememberedLayout none;
  Draw(list, text, style, box, none);
}

void TextSystem::Draw(DrawList& list, std::string_view text, const TextStyle& style, Rect box, RememberedLayout& last) {
  if (text.empty() || style.color.a == 0) return;
  ++_draws;
  const Vector2 boxSize{box.w, box.h};
  const float least = _leastSize * std::clamp(style.floorShare, 0.0f, 1.0f);
  auto* remembered = static_cast<Layout*>(last._layout);
  // The order matters: the remembered pointer may lead to an erased layout, so it is followed only
  // once owner and generation match.
  const bool kept = last._owner == this && last._generation == _generation && remembered &&
                    remembered->Shapes(text, style, least, boxSize);
  Layout& layout = kept ? *remembered : LayoutFor(text, style, least, boxSize);
  // Stamped before the trimming below, which therefore cannot erase the layout just used.
  layout.lastUsed = _draws;
  Append(list, layout, box, style.color);
  // Each draw stamps one layout, so at most 1025 of the 2049 or more survive, and at least 1024
  // new ones must come before the next sweep.
  if (_layouts.size() > 2 * kKeptLayouts) {
    // Forget the layouts no draw among the last many has used.
    std::erase_if(_layouts, [this](const auto& entry) { return entry.second.lastUsed + kKeptLayouts < _draws; });
    // Surviving layouts are disowned as well; their callers find them again by key on the next
    // draw.
    _generation = NextGeneration();
  }
  last = {};
  last._owner = this;
  last._generation = _generation;
  last._layout = &layout;
}

}  // namespace Engine
