#pragma once
// The stored settings as the game's components reach them: small integers by
// key, kept across runs. Start-up hands over the platform's store; until it
// does (and in tests that hand over none) the values live in memory only.
#include <cstdint>
#include <string>

namespace Engine {
class StoredSettings;
}

namespace Vesk {

class PlayerPrefs {
 public:
  // The store from now on; it must outlive its use (null goes back to memory).
  static void Use(Engine::StoredSettings* settings);
  static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
  static void SetInt(const std::string& key, int32_t value);
};

}  // namespace Vesk
