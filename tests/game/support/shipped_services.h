#pragma once
// The shipped configuration and themes with a player profile in a temporary
// folder, reached through G as the game reaches them.
#include <memory>

#include "engine/platform/device.h"
#include "engine/platform/stored_settings.h"
#include "game/services/config_loader.h"
#include "game/services/g.h"
#include "game/services/profile_service.h"
#include "support/temp_dir.h"

namespace Testing {

// Listed as a base before the scene fixture, so the board takes the theme from the start.
struct ShippedServices {
  ShippedServices() {
    G::InitConfig(Vesk::DefaultAssetDir(), settings, device);
    profile = std::make_unique<Vesk::ProfileService>(dir / "save");
    profile->Load();
    G::AttachServices(profile.get(), nullptr, nullptr);
  }
  ~ShippedServices() { G::Reset(); }
  Engine::InMemorySettings settings;
  Engine::RecordingDevice device;
  TestSupport::TempDir dir;
  std::unique_ptr<Vesk::ProfileService> profile;
};

}  // namespace Testing
