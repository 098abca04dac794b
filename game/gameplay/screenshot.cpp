#include "game/gameplay/screenshot.h"

#include "engine/core/world.h"
#include "engine/render/graphics.h"

namespace Gameplay {

std::shared_ptr<Screenshot> Screenshot::Capture(Engine::World& world) {
  std::shared_ptr<Screenshot> shot(new Screenshot(world));
  // The scene as it stands now, in the frame the run ends in: the frame drawn
  // last is the one before (the board before its last change; after a replay,
  // the popup closing), and a world that draws no frames has only an old one.
  shot->_pixels = Engine::RenderWorldToBitmap(world, world.ScreenSize());
  if (Engine::Graphics* graphics = Engine::Graphics::Of(world)) {
    shot->_width = shot->_pixels.width;
    shot->_height = shot->_pixels.height;
    // Handed over, not copied: a screen of pixels is megabytes.
    shot->_texture = graphics->CreateSharedTexture(std::make_shared<const Engine::Bitmap>(std::move(shot->_pixels)),
                                                   Engine::Sampling::Bilinear);
    shot->_pixels = {};
    return shot;
  }
  shot->_width = shot->_pixels.width;
  shot->_height = shot->_pixels.height;
  return shot;
}

Screenshot::~Screenshot() { Destroy(); }

void Screenshot::Destroy() {
  if (_destroyed) return;
  _destroyed = true;
  // Looked up now: the drawing may have gone before the picture (at shutdown).
  if (_texture != Engine::kNoTexture)
    if (Engine::Graphics* graphics = Engine::Graphics::Of(_world)) graphics->DestroyTexture(_texture);
  _pixels = {};
}

const Engine::Bitmap* Screenshot::Pixels() const {
  if (_destroyed) return nullptr;
  if (_texture == Engine::kNoTexture) return &_pixels;
  const Engine::Graphics* graphics = Engine::Graphics::Of(_world);
  return graphics ? graphics->TexturePixels(_texture) : nullptr;
}

}  // namespace Gameplay
