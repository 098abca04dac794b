#include "engine/render/text_system.h"

#include <algorithm>

namespace Engine {

TextSystem::TextSystem(TextureMaker& textures, std::shared_ptr<const Font> font)
    : _textures(textures), _font(std::move(font)) {}

TextSystem::~TextSystem() {
  for (Bucket& b : _buckets)
    if (b.texture != kNoTexture) _textures.DestroyTexture(b.texture);
}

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

float TextSystem::SizeInBox(std::string_view text, const TextStyle& style, Vector2 box) const {
  if (!_font || !style.shrinkToFit) return style.size;
  return FitTextSize(*_font, text, style.size, box);
}

void TextSystem::Draw(DrawList& list, std::string_view text, const TextStyle& style, Rect box) {
  if (text.empty() || style.color.a == 0) return;
  float size = SizeInBox(text, style, {box.w, box.h});
  if (!(size > 0)) return;
  Bucket* bucket = BucketFor(size);
  if (!bucket) return;
  GlyphAtlas& atlas = *bucket->atlas;
  float k = size / atlas.PixelSize();
  LayoutText(*_font, text, size, box, style.align, [&](char32_t c, float pen, float baseline) {
    const AtlasGlyph& g = atlas.Find(c);
    if (!g.Visible()) return;
    list.AddQuad({pen + g.x0 * k, baseline + g.y0 * k, (g.x1 - g.x0) * k, (g.y1 - g.y0) * k}, bucket->texture, g.src,
                 style.color);
  });
  // New glyphs reach the texture before anything draws the list.
  if (atlas.TakeChanges()) _textures.UpdateCoverageTexture(bucket->texture, atlas.Pixels());
}

}  // namespace Engine
