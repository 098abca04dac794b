/*
 * Keeps textures by id, each holding either a bitmap or a coverage. Every put or update takes the
 * next number from one counter shared by all ids, so an id removed and put again never repeats an
 * old version.
 */
#include "engine/render/texture_store.h"

namespace Engine {

void TextureStore::Put(TextureId id, std::shared_ptr<const Bitmap> pixels, Sampling sampling) {
  _textures[id] = StoredTexture{std::move(pixels), nullptr, sampling, _nextVersion++};
}

bool TextureStore::Update(TextureId id, std::shared_ptr<const Bitmap> pixels) {
  auto it = _textures.find(id);
  if (it == _textures.end()) return false;
  it->second.pixels = std::move(pixels);
  it->second.coverage = nullptr;
  it->second.version = _nextVersion++;
  return true;
}

void TextureStore::PutCoverage(TextureId id, std::shared_ptr<const Coverage> coverage, Sampling sampling) {
  _textures[id] = StoredTexture{nullptr, std::move(coverage), sampling, _nextVersion++};
}

// The version moves on even when the same coverage is passed again, since its owner may have
// changed it in place. The sampling stays as it was put.
bool TextureStore::UpdateCoverage(TextureId id, std::shared_ptr<const Coverage> coverage) {
  auto it = _textures.find(id);
  if (it == _textures.end()) return false;
  it->second.pixels = nullptr;
  it->second.coverage = std::move(coverage);
  it->second.version = _nextVersion++;
  return true;
}

const StoredTexture* TextureStore::Find(TextureId id) const {
  auto it = _textures.find(id);
  return it == _textures.end() ? nullptr : &it->second;
}

}  // namespace Engine
