#pragma once
// The picture of the screen taken when a run ends. The run's controller owns it
// and destroys it when the next run starts; the game-over popup shows it and
// shares its pixels.
#include <memory>

#include "engine/backend/texture.h"
#include "engine/render/banded_picture.h"
#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"

namespace Engine {
class World;
}

namespace Gameplay {

class Screenshot {
 public:
  // The scene as it stands, drawn in software (the same picture whatever
  // shows the game), as a texture of the world's drawing; a world that does
  // not draw keeps it as pixels only. With drawing, the scene is kept as it
  // stands and drawn a band of rows per frame by DrawAhead; whatever asks
  // for the picture first gets it whole, the rest drawn at once.
  static std::shared_ptr<Screenshot> Capture(Engine::World& world);
  ~Screenshot();
  Screenshot(const Screenshot&) = delete;
  Screenshot& operator=(const Screenshot&) = delete;

  // Draws the next band of every picture of the world still being drawn: a
  // screen's worth over kFramesToDraw frames, well inside the second before
  // the game over shows it. Called once per drawn frame.
  static void DrawAhead(const Engine::World& world);
  static constexpr int kFramesToDraw = 30;
  // Whether the picture is still being drawn.
  bool InProgress() const { return _picture != nullptr; }

  // Frees the texture and the pixels; what still holds this sees an empty picture.
  void Destroy();
  bool IsDestroyed() const { return _destroyed; }

  // Null once destroyed.
  const Engine::Bitmap* Pixels() const;
  // kNoTexture when the world does not draw, or once destroyed.
  Engine::TextureId Texture() const;
  int Width() const { return _width; }
  int Height() const { return _height; }

 private:
  explicit Screenshot(const Engine::World& world) : _world(world) {}
  // Draws what is left of the picture and makes its texture. Const: the
  // picture it completes is the one taken at the run's end all along.
  void Complete() const;
  void DrawBand();

  const Engine::World& _world;
  mutable std::unique_ptr<Engine::BandedPicture> _picture;  // while it is drawn
  mutable Engine::TextureId _texture = Engine::kNoTexture;
  Engine::Bitmap _pixels;  // only when there is no texture
  int _width = 0, _height = 0;
  bool _destroyed = false;
};

}  // namespace Gameplay
