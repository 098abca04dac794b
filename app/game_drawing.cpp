/*
 * Turns catalog bitmaps into textured sprites through a maker callback given to the sprite store,
 * and hooks frame rendering to the world's render stage when asked to.
 */
#include "app/game_drawing.h"

#include "engine/core/world.h"
#include "engine/render/font.h"

namespace App {

GameDrawing::GameDrawing(Engine::World& world, Engine::Video& video, Content::SpriteCatalog catalog, bool drawFrames)
    : _world(world), _screen(video), _catalog(std::move(catalog)) {
  _graphics = std::make_unique<Engine::Graphics>(world, _screen, Engine::DefaultFont());
  _graphics->Sprites().SetMaker([this](const std::string& name) -> std::optional<Engine::Sprite> {
    std::optional<Engine::Bitmap> pixels = _catalog.Make(name);
    if (!pixels) return std::nullopt;
    ++_made;
    Engine::Sprite sprite;
    sprite.Texture = _graphics->CreateTexture(*pixels, Engine::Sampling::Bilinear);
    sprite.Rect = {0, 0, static_cast<float>(pixels->width), static_cast<float>(pixels->height)};
    return sprite;
  });
  if (drawFrames) world.OnRender = [this](Engine::World&) { _graphics->RenderFrame(); };
}

// The render hook captures this object, so it is taken out before the object goes; the world must
// still be alive here.
GameDrawing::~GameDrawing() { _world.OnRender = nullptr; }

}  // namespace App
