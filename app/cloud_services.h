#pragma once
// The outside analytics and remote-configuration service as a running game has it: the
// device's reachability, the stand-ins made from "cloud.json" in the data folder and the
// command line, and the connectivity watcher and cloud manager placed in the world.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/backend/reachability.h"
#include "engine/core/result.h"
#include "game/services/game_config.h"
#include "stand_ins/analytics/json_lines_analytics.h"
#include "stand_ins/remote_config/cloud_settings.h"
#include "stand_ins/remote_config/dependency_check.h"
#include "stand_ins/remote_config/local_remote_config.h"
#include "stand_ins/support/tickable.h"

namespace Engine {
class World;
}
namespace Vesk {
class ProfileService;
}

namespace App {

using ReachabilityFactory = std::function<std::unique_ptr<Engine::Reachability>()>;
// Headless: not reachable until the runner says otherwise.
std::unique_ptr<Engine::Reachability> MakeSwitchedReachability();
// A desktop window: the machine's own network interfaces.
std::unique_ptr<Engine::Reachability> MakeDesktopReachability();

struct CloudOptions {
  // From --remote-config, over what cloud.json says; a relative path is taken from the
  // working directory.
  std::string RemoteConfigSource;
  ReachabilityFactory MakeReachability = MakeSwitchedReachability;
  // Headless: a fetch's answer is handed over in the first tick after it started, its
  // worker waited for (at most the timeout), so that replays get it at the same frame.
  bool AnswersAtFixedFrames = false;
};

class CloudServices final : public Sdk::Tickable {
 public:
  // A cloud.json that cannot be used is logged once and the defaults stand; a source
  // given on the command line that is wrong is an error, given as one sentence.
  static Engine::Result<std::unique_ptr<CloudServices>> Create(const CloudOptions& options,
                                                               const std::filesystem::path& dataDir);
  // Detaches the service from the game's classes; the world must be gone by then.
  ~CloudServices() override;
  CloudServices(const CloudServices&) = delete;
  CloudServices& operator=(const CloudServices&) = delete;

  // Puts the watcher and the manager in the world, kept across scene loads, with the
  // object that ticks the stand-ins, and gives the profile service its record for the
  // remote configuration's local copy (first the authored one), at once or as soon
  // as the profile service exists.
  void Install(Engine::World& world);

  Engine::Reachability& Reachability() { return *_reachability; }
  Sdk::LocalDependencyCheck& Dependencies() { return _dependencies; }
  Sdk::LocalRemoteConfig& RemoteConfig() { return _remoteConfig; }
  Sdk::JsonLinesAnalytics& Analytics() { return _analytics; }
  const Vesk::GameData& LocalCopy() const { return _localCopy; }

  void Tick(double realSeconds) override;

 private:
  CloudServices(std::unique_ptr<Engine::Reachability> reachability, const Sdk::CloudSettings& settings,
                const std::string& url, const std::filesystem::path& dataDir);

  void attachProfile();

  std::unique_ptr<Engine::Reachability> _reachability;
  Sdk::LocalDependencyCheck _dependencies;
  Sdk::LocalRemoteConfig _remoteConfig;
  Sdk::JsonLinesAnalytics _analytics;
  Vesk::GameData _localCopy;
  Vesk::ProfileService* _profile = nullptr;  // holds _localCopy while set
  bool _answersAtFixedFrames = false;
};

}  // namespace App
