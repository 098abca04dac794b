#pragma once
// The drawing of one world: the backend it draws through, the textures made
// in it (with a copy of their pixels kept here, for screen captures and
// software drawing), the named sprites, text and the frame's draw list.
// The app makes one per world and calls RenderFrame from World::OnRender.
#include <memory>
#include <string>

#include "engine/backend/draw_list.h"
#include "engine/backend/render_backend.h"
#include "engine/render/banded_picture.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/software_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_registry.h"
#include "engine/render/text_system.h"
#include "engine/render/texture_store.h"

namespace Engine {

class World;

class Graphics final : public TextureMaker {
 public:
  Graphics(World& world, RenderBackend& backend, std::shared_ptr<const Font> font = DefaultFont());
  ~Graphics() override;
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // The graphics made for a world, if any.
  static Graphics* Of(const World& world);

  // Made in the backend; the pixels are also kept here, one copy shared with
  // the backend when it keeps pixels too.
  TextureId CreateTexture(const Bitmap& pixels, Sampling sampling = Sampling::Bilinear) override;
  void UpdateTexture(TextureId texture, const Bitmap& pixels) override;
  void DestroyTexture(TextureId texture) override;
  TextureId CreateSharedTexture(std::shared_ptr<const Bitmap> pixels, Sampling sampling) override;
  // Kept here and in the backend as the one shared coverage.
  TextureId CreateCoverageTexture(std::shared_ptr<const Coverage> coverage, Sampling sampling) override;
  void UpdateCoverageTexture(TextureId texture, std::shared_ptr<const Coverage> coverage) override;
  // The pixels of an RGBA texture made here, or nothing.
  const Bitmap* TexturePixels(TextureId texture) const;
  // The coverage of a coverage texture made here (a glyph atlas), or nothing.
  std::shared_ptr<const Coverage> TextureCoverage(TextureId texture) const;

  // A texture of these pixels and a sprite over all of it, registered
  // under name (replacing one of that name).
  Sprite AddSprite(const std::string& name, const Bitmap& pixels, Vector2 pivot = {0.5f, 0.5f},
                   float pixelsPerUnit = 100, Sampling sampling = Sampling::Bilinear);

  SpriteRegistry& Sprites() { return _sprites; }
  TextSystem& Text() { return _text; }

  // The render stage of the frame: the draw list at the world's screen
  // size, handed to the backend.
  void RenderFrame();
  const DrawList& LastFrame() const { return _frame; }

  // The last frame drawn as a new texture, and a sprite over all of it. It
  // is drawn in software from that frame's draw list, so it is the same
  // picture whichever backend shows the game. Free it with DestroyTexture.
  Sprite CaptureScreenshotAsTexture(float pixelsPerUnit = 100);
  // The scene as it stands, drawn in software at size.
  Bitmap RenderToBitmap(Vector2Int size);
  // The same picture, to be drawn a band at a time: the scene's draw list
  // and textures as they stand now.
  std::unique_ptr<BandedPicture> StartPicture(Vector2Int size);

 private:
  World& _world;
  RenderBackend& _backend;
  TextureStore _copies;
  SoftwareRenderer _software{_copies};
  SpriteRegistry _sprites;
  TextSystem _text;
  DrawListBuilder _builder{_sprites, _text};
  DrawList _frame;
  DrawList _scratch;
};

// The world's scene drawn in software at size (pixels, rows from the top):
// through the world's Graphics when it has one, otherwise with no sprites
// (each drawn as a rectangle of its tint) and the default font.
Bitmap RenderWorldToBitmap(World& world, Vector2Int size);

}  // namespace Engine
