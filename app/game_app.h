#pragma once
// One running game: the backend it runs on, the world with its scenes, the
// frame loop between them and the services it starts with. The headless
// runner, the demo and the tests all start the game through here.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/backend_choice.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/loop/frame_loop.h"
#include "game/services/profile_service.h"

namespace Sdk {
class StandIns;
}

namespace App {

class OutsideServices;

struct GameOptions {
  // Without one, a seed is taken from the clock (and reported by Seed()).
  std::optional<uint64_t> Seed;
  Engine::Vector2Int Screen{1080, 1920};
  std::optional<std::filesystem::path> DataDir;
  // Without one, a run given a data folder keeps its cache inside it ("cache").
  std::optional<std::filesystem::path> CacheDir;
  std::filesystem::path AssetDir;
  std::string FirstScene = "Gameplay";
  BackendFactory MakeBackend = MakeHeadlessBackend;
  // The ad stand-in's settings over ads.json ("fill=0,latency=2").
  std::string AdsOption;
};

class GameApp {
 public:
  // Nothing when start-up failed; `error` then says why in one sentence.
  // Start-up first puts back what an earlier run in this process left behind,
  // so one game runs at a time.
  static std::unique_ptr<GameApp> Start(const GameOptions& options, std::string& error);
  ~GameApp();

  Engine::World& World() { return *_world; }
  Engine::Backend& Backend() { return *_backend; }
  // The backend as the headless one; null when the run has another.
  Engine::HeadlessBackend* Headless() { return dynamic_cast<Engine::HeadlessBackend*>(_backend.get()); }
  Engine::FrameLoop& Loop() { return *_loop; }
  void RunFrames(int n) { _loop->RunFrames(n); }
  uint64_t Seed() const { return _seed; }
  Vesk::ProfileService& Profile() { return *_profile; }
  Sdk::StandIns& StandIns();

 private:
  GameApp() = default;
  std::unique_ptr<Engine::Backend> _backend;
  std::unique_ptr<Vesk::ProfileService> _profile;
  // Outlives the world, whose objects show and use the stand-ins.
  std::unique_ptr<OutsideServices> _outside;
  std::unique_ptr<Engine::World> _world;
  std::unique_ptr<Engine::FrameLoop> _loop;
  uint64_t _seed = 0;
};

}  // namespace App
