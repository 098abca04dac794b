#pragma once
// Sprites by name: renderers and images name their sprite, content registers
// the sprites it makes under those names.
#include <string>
#include <unordered_map>

#include "engine/render/sprite.h"

namespace Engine {

class SpriteRegistry {
 public:
  // Replaces a sprite of the same name.
  void Register(const std::string& name, const Sprite& sprite) { _sprites[name] = sprite; }
  void Remove(const std::string& name) { _sprites.erase(name); }
  const Sprite* Find(const std::string& name) const {
    auto it = _sprites.find(name);
    return it == _sprites.end() ? nullptr : &it->second;
  }
  std::size_t Count() const { return _sprites.size(); }

 private:
  std::unordered_map<std::string, Sprite> _sprites;
};

}  // namespace Engine
