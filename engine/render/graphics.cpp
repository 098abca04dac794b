/*
 * Ties one world to a render backend and keeps a matching store of every texture made through it.
 * Creating a texture goes to the backend first, for its id, then to the store; updates and
 * destruction ask the store first and stop there if it refuses. RenderFrame builds the draw list
 * and hands it to the backend, while captures run a draw list through the software renderer, which
 * reads the stored copies. A map from world to Graphics lets Of find the instance.
 */
#include "engine/render/graphics.h"

#include <unordered_map>

#include "engine/core/world.h"

namespace Engine {
namespace {
// The map is never freed, so a Graphics destroyed during static destruction can still use it. It
// has no lock, so creating, destroying and looking up must not overlap between threads.
std::unordered_map<const World*, Graphics*>& ByWorld() {
  static auto* map = new std::unordered_map<const World*, Graphics*>();
  return *map;
}
}  // namespace

Graphics::Graphics(World& world, RenderBackend& backend, std::shared_ptr<const Font> font)
    : _world(world), _backend(backend), _text(*this, std::move(font)) {
  ByWorld()[&world] = this;
  // Software drawing here is for screen captures, far apart: keep nothing
  // one resampled for the next.
  _software.SetCacheBudget(0);
}

Graphics::~Graphics() {
  auto it = ByWorld().find(&_world);
  // A later Graphics for the same world takes over the entry, so an earlier one must not erase it
  // when it goes.
  if (it != ByWorld().end() && it->second == this) ByWorld().erase(it);
}

Graphics* Graphics::Of(const World& world) {
  auto it = ByWorld().find(&world);
  return it == ByWorld().end() ? nullptr : it->second;
}

TextureId Graphics::CreateTexture(const Bitmap& pixels, Sampling sampling) {
  return CreateSharedTexture(std::make_shared<const Bitmap>(pixels), sampling);
}

TextureId Graphics::CreateSharedTexture(std::shared_ptr<const Bitmap> pixels, Sampling sampling) {
  TextureId id = _backend.CreateSharedTexture(pixels, sampling);
  // The backend got its own reference above, so the pointer can be moved only now. A failed
  // creation leaves nothing in the store.
  if (id != kNoTexture) _copies.Put(id, std::move(pixels), sampling);
  return id;
}

void Graphics::UpdateTexture(TextureId texture, const Bitmap& pixels) {
  if (!_copies.Update(texture, pixels)) return;
  _backend.UpdateTexture(texture, pixels);
}

TextureId Graphics::CreateCoverageTexture(std::shared_ptr<const Coverage> coverage, Sampling sampling) {
  TextureId id = _backend.CreateCoverageTexture(coverage, sampling);
  if (id != kNoTexture) _copies.PutCoverage(id, std::move(coverage), sampling);
  return id;
}

void Graphics::UpdateCoverageTexture(TextureId texture, std::shared_ptr<const Coverage> coverage) {
  if (!_copies.UpdateCoverage(texture, coverage)) return;
  _backend.UpdateCoverageTexture(texture, std::move(coverage));
}

void Graphics::DestroyTexture(TextureId texture) {
  // An id the store does not hold never reaches the backend.
  if (!_copies.Find(texture)) return;
  _copies.Remove(texture);
  _backend.DestroyTexture(texture);
}

// Null for an unknown id and for a coverage texture. The pointer does not own the pixels, so do
// not keep it once the texture is updated or destroyed.
const Bitmap* Graphics::TexturePixels(TextureId texture) const {
  const StoredTexture* t = _copies.Find(texture);
  return t ? t->pixels.get() : nullptr;
}

std::shared_ptr<const Coverage> Graphics::TextureCoverage(TextureId texture) const {
  const StoredTexture* t = _copies.Find(texture);
  return t ? t->coverage : nullptr;
}

Sprite Graphics::AddSprite(const std::string& name, const Bitmap& pixels, Vector2 pivot, float pixelsPerUnit,
                           Sampling sampling) {
  Sprite sprite;
  sprite.Texture = CreateTexture(pixels, sampling);
  sprite.Rect = {0, 0, static_cast<float>(pixels.width), static_cast<float>(pixels.height)};
  sprite.Pivot = pivot;
  sprite.PixelsPerUnit = pixelsPerUnit;
  _sprites.Register(name, sprite);
  return sprite;
}

void Graphics::RenderFrame() {
  _builder.Build(_world, _world.ScreenSize(), _frame);
  _backend.Render(_frame);
}

Sprite Graphics::CaptureScreenshotAsTexture(float pixelsPerUnit) {
  const DrawList* drawn = &_frame;
  if (_frame.size.x <= 0 || _frame.size.y <= 0) {
    // Nothing drawn yet: the scene as it stands.
    _builder.Build(_world, _world.ScreenSize(), _scratch);
    drawn = &_scratch;
  }
  // Drawn into pixels of its own, handed to the texture as they are.
  auto frame = std::make_shared<Bitmap>();
  _software.Execute(*drawn, *frame);
  Sprite sprite;
  sprite.Texture = CreateSharedTexture(frame, Sampling::Bilinear);
  sprite.Rect = {0, 0, static_cast<float>(frame->width), static_cast<float>(frame->height)};
  sprite.PixelsPerUnit = pixelsPerUnit;
  return sprite;
}

Bitmap Graphics::RenderToBitmap(Vector2Int size) {
  _builder.Build(_world, size, _scratch);
  Bitmap out;
  _software.Execute(_scratch, out);
  return out;
}

std::unique_ptr<BandedPicture> Graphics::StartPicture(Vector2Int size) {
  _builder.Build(_world, size, _scratch);
  return std::make_unique<BandedPicture>(_scratch, _copies);
}

// The temporary Graphics registers itself for the world and unregisters on return. The null
// backend is declared first because Graphics holds a reference to it and must be destroyed before
// it.
Bitmap RenderWorldToBitmap(World& world, Vector2Int size) {
  if (Graphics* g = Graphics::Of(world)) return g->RenderToBitmap(size);
  NullRenderBackend none;
  Graphics temporary(world, none);
  return temporary.RenderToBitmap(size);
}

}  // namespace Engine
