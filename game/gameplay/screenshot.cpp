#include "game/gameplay/screenshot.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/graphics.h"

namespace Gameplay {
namespace {
// The pictures still being drawn, by world.
std::unordered_map<const Engine::World*, std::vector<Screenshot*>>& InProgressByWorld() {
  static auto* map = new std::unordered_map<const Engine::World*, std::vector<Screenshot*>>();
  return *map;
}

void Forget(const Engine::World& world, const Screenshot* shot) {
  auto it = InProgressByWorld().find(&world);
  if (it == InProgressByWorld().end()) return;
  std::erase(it->second, shot);
  if (it->second.empty()) InProgressByWorld().erase(it);
}
}  // namespace

std::shared_ptr<Screenshot> Screenshot::Capture(Engine::World& world) {
  std::shared_ptr<Screenshot> shot(new Screenshot(world));
  // The scene as it stands now, in the frame the run ends in: the frame drawn
  // last is the one before (the board before its last change; after a replay,
  // the popup closing), and a world that draws no frames has only an old one.
  if (Engine::Graphics* graphics = Engine::Graphics::Of(world)) {
    // Drawn whole, this is several frames' work (images resampled to sizes
    // no frame has drawn them at): kept as it stands and drawn over frames.
    shot->_picture = graphics->StartPicture(world.ScreenSize());
    shot->_width = shot->_picture->Width();
    shot->_height = shot->_picture->Height();
    InProgressByWorld()[&world].push_back(shot.get());
    return shot;
  }
  shot->_pixels = Engine::RenderWorldToBitmap(world, world.ScreenSize());
  shot->_width = shot->_pixels.width;
  shot->_height = shot->_pixels.height;
  return shot;
}

Screenshot::~Screenshot() { Destroy(); }

void Screenshot::DrawAhead(const Engine::World& world) {
  auto it = InProgressByWorld().find(&world);
  if (it == InProgressByWorld().end()) return;
  // A copy: a picture drawn to its end leaves the list.
  const std::vector<Screenshot*> shots = it->second;
  for (Screenshot* shot : shots) shot->DrawBand();
}

void Screenshot::DrawBand() {
  if (!_picture) return;
  const int rows = (_height + kFramesToDraw - 1) / kFramesToDraw;
  if (_picture->DrawRows(rows)) Complete();
}

void Screenshot::Complete() const {
  if (!_picture) return;
  std::unique_ptr<Engine::BandedPicture> picture = std::move(_picture);
  Forget(_world, this);
  Engine::Graphics* graphics = Engine::Graphics::Of(_world);
  if (!graphics) return;
  // Handed over, not copied: a screen of pixels is megabytes.
  _texture = graphics->CreateSharedTexture(std::make_shared<const Engine::Bitmap>(picture->Take()),
                                           Engine::Sampling::Bilinear);
}

void Screenshot::Destroy() {
  if (_destroyed) return;
  _destroyed = true;
  if (_picture) {
    _picture.reset();
    Forget(_world, this);
  }
  // Looked up now: the drawing may have gone before the picture (at shutdown).
  if (_texture != Engine::kNoTexture)
    if (Engine::Graphics* graphics = Engine::Graphics::Of(_world)) graphics->DestroyTexture(_texture);
  _pixels = {};
}

Engine::TextureId Screenshot::Texture() const {
  if (_destroyed) return Engine::kNoTexture;
  Complete();
  return _texture;
}

const Engine::Bitmap* Screenshot::Pixels() const {
  if (_destroyed) return nullptr;
  Complete();
  if (_texture == Engine::kNoTexture) return &_pixels;
  const Engine::Graphics* graphics = Engine::Graphics::Of(_world);
  return graphics ? graphics->TexturePixels(_texture) : nullptr;
}

}  // namespace Gameplay
