#pragma once
// The drawing of the game's world: Graphics over the backend's screen, the
// game's font, and the generated sprites, each drawn the first time a frame
// asks for it so that start-up does not wait for pictures nobody sees yet;
// the few that would drop a later frame are made right after the first.
#include <memory>

#include "content/sprites/sprite_catalog.h"
#include "engine/loop/screen_renderer.h"
#include "engine/render/graphics.h"

namespace Engine {
class World;
class Video;
}  // namespace Engine

namespace App {

class GameDrawing {
 public:
  // Draws `world` on `video` from the world's render stage on; with
  // `drawFrames` false, only when asked (a screen capture).
  GameDrawing(Engine::World& world, Engine::Video& video, Content::SpriteCatalog catalog, bool drawFrames = true);
  ~GameDrawing();
  GameDrawing(const GameDrawing&) = delete;
  GameDrawing& operator=(const GameDrawing&) = delete;

  Engine::Graphics& Graphics() { return *_graphics; }
  // Sprites drawn so far.
  int SpritesMade() const { return _made; }

 private:
  void MakeEarlySprites();
  void MakeTemplateSprites();

  Engine::World& _world;
  Engine::ScreenRenderer _screen;
  Content::SpriteCatalog _catalog;
  std::unique_ptr<Engine::Graphics> _graphics;
  int _made = 0;
  bool _madeEarly = false;
};

}  // namespace App
