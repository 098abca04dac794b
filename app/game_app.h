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
#include "app/game_drawing.h"
#include "app/sound_loader.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/loop/frame_loop.h"
#include "game/services/g.h"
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
  BackendFactory MakeBackend = MakeHeadlessBackend;
  CloudOptions Cloud;
  // The window starts drawing while its sounds are made; a headless run
  // waits for them, so that what it records never depends on a thread.
  bool SoundsInBackground = false;
  // The ad stand-in's settings over ads.json ("fill=0,latency=2").
  std::string AdsOption;
  // The score server over what games.json says ("https://scores.example.org").
  std::string GamesServer;
  // How the score server's client finds the internet; none: as the cloud services do
  // (headless: as the runner says). Kept apart from the cloud services' watcher, whose
  // answers change a run but are not in its replay.
  ReachabilityFactory ScoreServerReachability;
  // False: frames build no picture (no one looks: autoplay); a screen
  // capture then draws the scene as it stands.
  bool DrawFrames = true;
  // The UTC day the daily challenge takes as today ("YYYY-MM-DD"). Without
  // one, the clock's; headless, a fixed day, so that a run is the same on
  // any day.
  std::string Date;
};

// The day a headless game takes as today when given none.
inline constexpr const char* kHeadlessToday = "2027-01-01";

class GameApp {
 public:
  // The game, or the one sentence that says why start-up failed. Start-up
  // first puts back what an earlier run in this process left behind, so one
  // game runs at a time.
  static Engine::Result<std::unique_ptr<GameApp>> Start(const GameOptions& options);
  ~GameApp();

  Engine::World& World() { return *_world; }
  Engine::Backend& Backend() { return *_backend; }
  // The backend as the headless one; null when the run has another.
  Engine::HeadlessBackend* Headless() { return dynamic_cast<Engine::HeadlessBackend*>(_backend.get()); }
  // Hands an input event to the next frame, as if the player made it; false
  // when the backend takes none from outside.
  bool PushInput(const Engine::PlatformEvent& event);
  // The last frame presented, as the screen shows it; null when the backend
  // cannot tell or nothing was presented yet.
  const Engine::Bitmap* ScreenPixels();
  Engine::FrameLoop& Loop() { return *_loop; }
  // Frames of the loop; sounds made in the background join the backend
  // between them.
  bool RunFrame();
  void RunFrames(int n);
  GameDrawing& Drawing() { return *_drawing; }
  SoundLoader& Sounds() { return *_sounds; }
  uint64_t Seed() const { return _seed; }
  // Frames run since the first scene was asked for (the game's start-up runs in them).
  int64_t FramesSinceStart() const { return static_cast<int64_t>(_world->Time().FrameCount()); }
  // Null until the first scene has started the services.
  Vesk::ProfileService* Profile() { return G::ProfileService(); }
  CloudServices& Cloud() { return *_cloud; }
  Sdk::StandIns& StandIns();

 private:
  GameApp() = default;
  std::unique_ptr<Engine::Backend> _backend;
  // Outlives the world, whose objects show and use the stand-ins.
  std::unique_ptr<OutsideServices> _outside;
  std::unique_ptr<Engine::World> _world;
  std::unique_ptr<GameDrawing> _drawing;
  std::unique_ptr<SoundLoader> _sounds;
  std::unique_ptr<Engine::FrameLoop> _loop;
  uint64_t _seed = 0;
  std::unique_ptr<CloudServices> _cloud;
  std::unique_ptr<Engine::Reachability> _scoreServerReachability;
  Engine::Bitmap _windowCapture;
};

}  // namespace App
