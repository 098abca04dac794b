#pragma once
// Text for the draw list: measures with the font, fits text to its box and
// emits one quad per glyph from an atlas per size bucket, whose glyphs are
// rasterised as text first uses them. The atlases are one-channel textures
// of the backend that draws them, shared with it.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/backend/draw_list.h"
#include "engine/backend/render_backend.h"
#include "engine/render/font.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/text_layout.h"

namespace Engine {

struct TextStyle {
  float size = 32;  // pixels (em)
  TextAlignment align = TextAlignment::Center;
  Rgba8 color{255, 255, 255, 255};
  bool shrinkToFit = true;  // smaller than size when the text would not fit its box
  // The share of the screen's least readable size that holds for this text:
  // 1, or less for text an animation shrinks (it shrinks with it).
  float floorShare = 1;
};

class TextSystem {
 public:
  // Without a font, text is measured as empty and nothing is drawn.
  TextSystem(TextureMaker& textures, std::shared_ptr<const Font> font);
  ~TextSystem();
  TextSystem(const TextSystem&) = delete;
  TextSystem& operator=(const TextSystem&) = delete;

  const Font* GetFont() const { return _font.get(); }
  // No text is drawn smaller than a size readable on this screen: 14 pixels
  // on a 540 x 960 screen, scaled with the screen as the interface is.
  void SetScreenSize(Vector2Int screen) { _leastSize = LeastSizeFor(screen); }
  static float LeastSizeFor(Vector2Int screen);
  float LeastSize() const { return _leastSize; }
  // The size (em, pixels) a glyph quad of text was drawn at; 0 for a quad
  // that is no text's.
  float GlyphSizeOf(const DrawCommand& quad) const;
  TextBlockSize Measure(std::string_view text, float size) const;
  // The size text is drawn at in a box, by the style's rule and the floor.
  float SizeInBox(std::string_view text, const TextStyle& style, Vector2 box) const;
  // Appends the glyphs of text laid in box (pixels, origin top left).
  void Draw(DrawList& list, std::string_view text, const TextStyle& style, Rect box);
  void Draw(DrawList& list, std::string_view text, const TextStyle& style, Rect box, RememberedLayout& last);

  // The atlas size that draws text of this size: the nearest bucket at or
  // above it, so glyphs are only ever scaled down a little.
  static float BucketSize(float size);
  int AtlasCount() const;
  int AtlasBuilds() const { return _builds; }
  // How many times text was laid out: once per text, style and box size
  // while it is drawn, not once per draw.
  long long LayoutsMade() const { return _layoutsMade; }
  // How many times a drawn text's layout was looked up by its text and style:
  // never for text drawn as it was last time by a caller that remembers it.
  long long LayoutLookups() const { return _lookups; }

 private:
  struct Bucket {
    std::optional<GlyphAtlas> atlas;
    TextureId texture = kNoTexture;
  };
  static constexpr std::array<float, 13> kBuckets{8, 11, 14, 19, 25, 33, 44, 59, 78, 104, 139, 185, 247};
  Bucket* BucketFor(float size);

  struct Layout {
    std::string text;
    float size = 0;
    TextAlignment align = TextAlignment::Center;
    bool shrinkToFit = false;
    float least = 0;
    Vector2 boxSize;
    // Its glyph quads, relative to its box's top left, in white.
    std::vector<DrawCommand> quads;
    std::uint64_t lastUsed = 0;
    bool Shapes(std::string_view text, const TextStyle& style, float leastSize, Vector2 box) const;
  };
  static std::uint64_t LayoutKey(std::string_view text, const TextStyle& style, float least, Vector2 box);
  void layOut(Layout& layout, std::string_view text, const TextStyle& style, Vector2 box);
  Layout& LayoutFor(std::string_view text, const TextStyle& style, float least, Vector2 box);
  void Append(DrawList& list, const Layout& layout, Rect box, Rgba8 color);
  // Layouts of the text drawn lately, by key; a key shared by two texts
  // holds the last one laid out.
  static constexpr std::uint64_t kKeptLayouts = 1024;

  TextureMaker& _textures;
  std::shared_ptr<const Font> _font;
  std::array<Bucket, kBuckets.size()> _buckets;
  int _builds = 0;
  float _leastSize = 0;
  std::unordered_map<std::uint64_t, Layout> _layouts;
  std::uint64_t _draws = 0;
  // Changes whenever layouts are forgotten, which leaves what callers
  // remember stale; unique over every text system, so a system made where
  // another was is never taken for it.
  std::uint64_t _generation;
  long long _layoutsMade = 0;
  long long _lookups = 0;
};

}  // namespace Engine
