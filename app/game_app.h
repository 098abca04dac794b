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
#include "app/cloud_services.h"
#include "content/first_scene.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/loop/frame_loop.h"
#include "game/services/g.h"
#include "game/services/profile_service.h"

namespace App {

struct GameOptions {
  // Without one, a seed is taken from the clock (and reported by Seed()).
  std::optional<uint64_t> Seed;
  Engine::Vector2Int Screen{1080, 1920};
  std::optional<std::filesystem::path> DataDir;
  std::filesystem::path AssetDir;
  // The scene the game starts at: the first scene, which starts the services.
  std::string FirstScene = Content::kFirstScene;
  BackendFactory MakeBackend = MakeHeadlessBackend;
  CloudOptions Cloud;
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
  // Frames run since the first scene was asked for.
  int64_t FramesSinceStart() const { return static_cast<int64_t>(_world->Time().FrameCount()) - _startupFrames; }
  // Null until the first scene has started the services.
  Vesk::ProfileService* Profile() { return G::ProfileService(); }
  CloudServices& Cloud() { return *_cloud; }

 private:
  GameApp() = default;
  std::unique_ptr<Engine::Backend> _backend;
  std::unique_ptr<Engine::World> _world;
  std::unique_ptr<Engine::FrameLoop> _loop;
  uint64_t _seed = 0;
  int64_t _startupFrames = 0;
  std::unique_ptr<CloudServices> _cloud;
};

}  // namespace App
