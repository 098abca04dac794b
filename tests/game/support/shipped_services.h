#pragma once
// The shipped configuration and themes with a player profile in a temporary
// folder, started through G.Init and reached through G as the game reaches them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/backend/device.h"
#include "engine/core/world.h"
#include "engine/files/stored_settings.h"
#include "game/services/config_loader.h"
#include "game/services/g.h"
#include "game/services/profile_service.h"
#include "support/started_services.h"

namespace Testing {

// Listed as a base before the scene fixture, so the board takes the theme from the start.
struct ShippedServices {
  ShippedServices() {
    Engine::Result<Engine::Routine> init = G::Init(Vesk::DefaultAssetDir(), settings, device);
    EXPECT_TRUE(init.Ok()) << init.Error();
    if (!init.Ok()) return;
    // Start-up runs on a world of its own, gone before the test makes its scene.
    Engine::World startup;
    TestSupport::RunToEnd(startup, init.Take());
    profile = G::ProfileService();
  }
  ~ShippedServices() { G::Reset(); }
  TestSupport::DataFolder data;
  Engine::InMemorySettings settings;
  Engine::RecordingDevice device;
  Vesk::ProfileService* profile = nullptr;
};

}  // namespace Testing
