/*
 * Takes a picture of the world by one of two routes, a texture when there is a Graphics and a
 * software bitmap otherwise. Whether _texture is set then decides where Pixels looks and what
 * Destroy has to free.
 */
#include "game/gameplay/screenshot.h"

#include "engine/core/world.h"
#include "engine/render/graphics.h"

namespace Gameplay {

std::shared_ptr<Screenshot> Screenshot::Capture(Engine::World& world) {
  // The constructor is private, so std::make_shared could not reach it.
  std::shared_ptr<Screenshot> shot(new Screenshot(world));
  if (Engine::Graphics* graphics = Engine::Graphics::Of(world)) {
    Engine::Sprite sprite = graphics->CaptureScreenshotAsTexture();
    shot->_texture = sprite.Texture;
    shot->_width = static_cast<int>(sprite.Rect.w);
    shot->_height = static_cast<int>(sprite.Rect.h);
    return shot;
  }
  shot->_pixels = Engine::RenderWorldToBitmap(world, world.ScreenSize());
  shot->_width = shot->_pixels.width;
  shot->_height = shot->_pixels.height;
  return shot;
}

Screenshot::~Screenshot() { Destroy(); }

void Screenshot::Destroy() {
  // The destructor calls this again after an explicit Destroy; the flag keeps the texture from
  // being freed twice.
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
  // Also null when the Graphics has gone before the picture.
  return graphics ? graphics->TexturePixels(_texture) : nullptr;
}

}  // namespace Gameplay
