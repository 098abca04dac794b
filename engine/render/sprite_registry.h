#pragma once
// Sprites by name: renderers and images name their sprite, content registers
// the sprites it makes under those names. A maker can make the rest when they
// are first asked for, so a picture is drawn only once something shows it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/sprite.h"

namespace Engine {

class SpriteRegistry {
 public:
  // Makes the sprite of a name the registry lacks, or nothing.
  using Maker = std::function<std::optional<Sprite>(const std::string& name)>;

  // Replaces a sprite of the same name.
  void Register(const std::string& name, const Sprite& sprite) {
    _sprites[name] = sprite;
    ++_version;
  }
  void Remove(const std::string& name) {
    _sprites.erase(name);
    ++_version;
  }
  // Asked at most once per name, on the first Find that misses.
  void SetMaker(Maker maker) { _maker = std::move(maker); }
  const Sprite* Find(const std::string& name) const {
    auto it = _sprites.find(name);
    if (it != _sprites.end()) return &it->second;
    return _maker ? Make(name) : nullptr;
  }
  std::size_t Count() const { return _sprites.size(); }
  // Changes whenever a sprite is registered, replaced, removed or made: a
  // pointer Find gave stays good while the version does.
  std::uint64_t Version() const { return _version; }

 private:
  const Sprite* Make(const std::string& name) const {
    if (!_asked.insert(name).second) return nullptr;
    std::optional<Sprite> made = _maker(name);
    if (!made) return nullptr;
    ++_version;
    return &(_sprites[name] = *made);
  }

  // Finding may make: made sprites join the registry from a const lookup.
  mutable std::unordered_map<std::string, Sprite> _sprites;
  mutable std::unordered_set<std::string> _asked;
  Maker _maker;
  mutable std::uint64_t _version = 1;
};

}  // namespace Engine
