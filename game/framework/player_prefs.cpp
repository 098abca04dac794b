/*
 * Forwards integer settings to the installed store, chosen anew on each call.
 */
#include "game/framework/player_prefs.h"

#include "engine/files/stored_settings.h"

namespace Vesk {
namespace {
Engine::StoredSettings* gSettings = nullptr;

Engine::StoredSettings& Store() {
  // Built on first use and kept for the process; switching stores copies no values between them.
  static Engine::InMemorySettings memory;
  return gSettings ? *gSettings : memory;
}
}  // namespace

void PlayerPrefs::Use(Engine::StoredSettings* settings) { gSettings = settings; }

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) { return Store().GetInt(key, defaultValue); }

void PlayerPrefs::SetInt(const std::string& key, int32_t value) { Store().SetInt(key, value); }

}  // namespace Vesk
