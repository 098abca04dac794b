#pragma once
// The picture of the screen taken when a run ends. The run's controller owns it
// and destroys it when the next run starts; the game-over popup shows it and
// shares its pixels.
#include <memory>

#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace Engine {
class World;
}

namespace Gameplay {

class Screenshot {
 public:
  // The scene as it stands, drawn in software (the same picture whatever
  // shows the game), as a texture of the world's drawing; a world that does
  // not draw keeps it as pixels only.
  static std::shared_ptr<Screenshot> Capture(Engine::World& world);
  ~Screenshot();
  Screenshot(const Screenshot&) = delete;
  Screenshot& operator=(const Screenshot&) = delete;

  // Frees the texture and the pixels; what still holds this sees an empty picture.
  void Destroy();
  bool IsDestroyed() const { return _destroyed; }

  // Null once destroyed.
  const Engine::Bitmap* Pixels() const;
  // kNoTexture when the world does not draw, or once destroyed.
  Engine::TextureId Texture() const { return _destroyed ? Engine::kNoTexture : _texture; }
  int Width() const { return _width; }
  int Height() const { return _height; }

 private:
  explicit Screenshot(const Engine::World& world) : _world(world) {}

  const Engine::World& _world;
  Engine::TextureId _texture = Engine::kNoTexture;
  Engine::Bitmap _pixels;  // only when there is no texture
  int _width = 0, _height = 0;
  bool _destroyed = false;
};

}  // namespace Gameplay
