#pragma once
// The game's first scene's component: fixes the device settings, starts the
// services through G.Init and waits for it to end, gives a new player the
// default theme, then opens the gameplay screen when a run was saved and the
// menu otherwise. It is no screen: while it runs the manager reports "Empty".
#include "engine/backend/device.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/scene_fields.h"
#include "game/services/g.h"
#include "game/services/game_config.h"
#include "game/services/theme_config.h"

namespace Engine {
class StoredSettings;
}

namespace Scenes {

class Startup : public Engine::ComponentOf<Startup> {
 public:
  // Scene data: the two configuration assets.
  Vesk::GameConfig Config;
  Vesk::ThemeConfig ThemeConfig;
  // The platform's, handed over by whoever builds the first scene; both must
  // outlive the services.
  Engine::StoredSettings* Settings = nullptr;
  Engine::Device* Device = nullptr;
  // What the leaderboard and the ad service talk to (G.Init makes them over it).
  Vesk::OutsideSdks Outside;
  static constexpr auto SceneFields =
      Engine::Fields(&Startup::Config, &Startup::ThemeConfig, &Startup::Settings, &Startup::Device, &Startup::Outside);

  // What the creation step asks of the device.
  static Engine::DeviceSettings DeviceChoices();

  bool IsInitFinish() const { return _isInitFinish; }

  void Awake() override;
  void Start() override;

 private:
  Engine::Routine init();
  Engine::Routine waitForInit();

  bool _isInitFinish = false;
};

}  // namespace Scenes
