#pragma once
// G started the way the game starts it, through G.Init, for tests: the data
// folder set to a temporary one, the start-up routine run on a world's frames
// to its end, and everything G holds reset afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "engine/backend/device.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/files/paths.h"
#include "engine/files/stored_settings.h"
#include "game/services/c.h"
#include "game/services/g.h"
#include "support/temp_dir.h"

namespace TestSupport {

// Runs the routine on the world, a frame at a time, until it has ended.
inline void RunToEnd(Engine::World& world, Engine::Routine routine, int maxFrames = 600) {
  const Engine::RoutineHandle running = world.Routines().Start(std::move(routine), nullptr);
  for (int frame = 0; running.IsRunning() && frame < maxFrames; ++frame) world.Frame(1.0 / 60.0);
  ASSERT_FALSE(running.IsRunning()) << "the routine did not end within " << maxFrames << " frames";
}

// Points the game's data folder at a fresh temporary folder while it lives,
// made as the app makes it at start-up.
class DataFolder {
 public:
  DataFolder() {
    Engine::Paths::Configure({C::AppName, _dir / "data", _dir / "cache"});
    std::filesystem::create_directories(Path());
  }
  ~DataFolder() { Engine::Paths::Reset(); }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  std::filesystem::path Path() const { return _dir / "data"; }
  std::filesystem::path SaveFile() const { return C::FilePaths::GameData(); }

 private:
  TempDir _dir;
};

// G.Init run to its end on a world; G is reset when this goes away. The world,
// settings and device are the test's and must outlive it.
class StartedServices {
 public:
  StartedServices(Engine::World& world, Engine::StoredSettings& settings, Engine::Device& device,
                  Vesk::ThemeConfig themes = {}, Vesk::GameConfig config = {})
      : _world(world), _settings(settings), _device(device), _themes(std::move(themes)), _config(std::move(config)) {
    Start();
  }
  ~StartedServices() { G::Reset(); }
  StartedServices(const StartedServices&) = delete;
  StartedServices& operator=(const StartedServices&) = delete;

  // As a new process would: G emptied, then started again on the same folder.
  void Restart() {
    Stop();
    Start();
  }
  // G emptied, so that nothing of this process holds the data folder.
  void Stop() { G::Reset(); }
  void Start() { RunToEnd(_world, G::Init(_config, _themes, _settings, _device)); }

 private:
  Engine::World& _world;
  Engine::StoredSettings& _settings;
  Engine::Device& _device;
  Vesk::ThemeConfig _themes;
  Vesk::GameConfig _config;
};

}  // namespace TestSupport
