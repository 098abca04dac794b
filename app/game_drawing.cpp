#include "app/game_drawing.h"

#include "engine/core/world.h"
#include "engine/render/font.h"
#include "engine/render/sprite_renderer.h"
#include "game/gameplay/screenshot.h"

namespace App {

GameDrawing::GameDrawing(Engine::World& world, Engine::Video& video, Content::SpriteCatalog catalog, bool drawFrames)
    : _world(world), _screen(video), _catalog(std::move(catalog)) {
  _graphics = std::make_unique<Engine::Graphics>(world, _screen, Engine::DefaultFont());
  _graphics->Sprites().SetMaker([this, drawFrames](const std::string& name) -> std::optional<Engine::Sprite> {
    std::optional<Engine::Bitmap> pixels = _catalog.Make(name);
    if (!pixels) return std::nullopt;
    ++_made;
    Engine::Sprite sprite;
    sprite.Rect = {0, 0, static_cast<float>(pixels->width), static_cast<float>(pixels->height)};
    sprite.Texture = _graphics->CreateSharedTexture(std::make_shared<const Engine::Bitmap>(std::move(*pixels)),
                                                    Engine::Sampling::Bilinear);
    if (!drawFrames) MakeTemplateSprites();
    return sprite;
  });
  if (!drawFrames) return;
  world.OnRender = [this](Engine::World&) {
    _graphics->RenderFrame();
    MakeEarlySprites();
    // After the frame: the run's-end picture a band at a time, so it never
    // costs a frame of its own.
    Gameplay::Screenshot::DrawAhead(_world);
  };
}

// Without frames, pictures are drawn only when asked for (a run's end, a
// screenshot), and only what the world shows matters: the first picture
// also makes what copies of its templates will show (a merge's burst), so
// that no later run, one caught mid-merge, adds a picture for good.
void GameDrawing::MakeTemplateSprites() {
  if (_madeEarly) return;
  _madeEarly = true;
  std::vector<std::string> named;
  _world.ForEachObject([&](const Engine::GameObject& o) {
    if (!o.IsTemplate()) return;
    for (const auto& c : o.Components())
      if (auto* r = Engine::ComponentAs<Engine::SpriteRenderer>(c.get()); r && !r->Sprite.empty())
        named.push_back(r->Sprite);
  });
  for (const std::string& name : named) _graphics->Sprites().Find(name);
}

void GameDrawing::MakeEarlySprites() {
  if (_madeEarly) return;
  // Made once the first frame is drawn, so that no frame later waits for
  // them: each would take a good part of a frame's time the first time a
  // popup, the shop or a merge shows it.
  _madeEarly = true;
  for (const std::string& name : _catalog.EarlyNames()) _graphics->Sprites().Find(name);
}

// The render hook captures this object, so it is taken out before the object goes; the world must
// still be alive here.
GameDrawing::~GameDrawing() { _world.OnRender = nullptr; }

}  // namespace App
