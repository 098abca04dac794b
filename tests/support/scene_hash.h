#pragma once
// A 64-bit FNV-1a hash of a scene as it stands: every object's name, whether
// it is active, its local position and scale, its children in order. Two runs
// that went the same way hash the same; one moved pixel does not.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace TestSupport {

class StateHash {
 public:
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) _h = (_h ^ p[i]) * 0x100000001b3ull;
  }
  void Text(const std::string& s) { Bytes(s.data(), s.size() + 1); }
  void Float(float f) { Bytes(&f, sizeof f); }
  void Object(const Engine::GameObject& o) {
    Text(o.Name());
    bool active = o.ActiveSelf();
    Bytes(&active, 1);
    Engine::Vector3 p = o.transform().LocalPosition(), s = o.transform().LocalScale();
    for (float f : {p.x, p.y, p.z, s.x, s.y, s.z}) Float(f);
    for (const Engine::GameObject* child : o.Children()) Object(*child);
  }
  void World(Engine::World& world) {
    for (Engine::GameObject* root : world.GetRootGameObjects()) Object(*root);
  }
  uint64_t Value() const { return _h; }

 private:
  uint64_t _h = 0xcbf29ce484222325ull;
};

}  // namespace TestSupport
