#pragma once
// One running game: the world with its scenes, the platform it runs on and
// the services it starts with. The headless runner, the demo and the tests
// all start the game through here.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/backends/headless/headless_platform.h"
#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "engine/platform/stored_settings.h"
#include "game/services/g.h"
#include "game/services/profile_service.h"

namespace App {

struct GameOptions {
  std::optional<uint64_t> Seed;
  Engine::Vector2Int Screen{1080, 1920};
  std::optional<std::filesystem::path> DataDir;
  std::filesystem::path AssetDir;
  std::string FirstScene = "Gameplay";
};

class GameApp {
 public:
  // Nothing when start-up failed; `error` then says why in one sentence.
  static std::unique_ptr<GameApp> Start(const GameOptions& options, std::string& error);
  ~GameApp();

  Engine::World& World() { return *_world; }
  Engine::HeadlessPlatform& Platform() { return _platform; }
  void RunFrames(int n) { _platform.RunFrames(*_world, n); }
  uint64_t Seed() const { return _seed; }
  Vesk::ProfileService& Profile() { return *G::ProfileService(); }

 private:
  explicit GameApp(Engine::Vector2Int screen) : _platform(screen) {}
  Engine::HeadlessPlatform _platform;
  std::unique_ptr<Engine::StoredSettings> _settings;
  Engine::RecordingDevice _device;
  std::unique_ptr<Engine::World> _world;
  uint64_t _seed = 0;
};

}  // namespace App
