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
  if (!drawFrames) return;
  world.OnRender = [this](Engine::World&) {
    _graphics->RenderFrame();
    if (_madeEarly) return;
    // Made once the first frame is drawn, so that no frame later waits for
    // them: each would take a good part of a frame's time the first time a
    // popup, the shop or a merge shows it.
    _madeEarly = true;
    for (const std::string& name : _catalog.EarlyNames()) _graphics->Sprites().Find(name);
  };
}

GameDrawing::~GameDrawing() { _world.OnRender = nullptr; }

}  // namespace App
