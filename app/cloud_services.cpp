#include "app/cloud_services.h"

#include <chrono>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/desktop/reachability_desktop.h"
#include "game/services/cloud_manager.h"
#include "game/services/g.h"
#include "game/services/network_helper.h"
#include "game/services/profile_service.h"
#include "stand_ins/support/service_pump.h"

namespace App {

std::unique_ptr<Engine::Reachability> MakeSwitchedReachability() {
  return std::make_unique<Engine::SwitchedReachability>();
}

std::unique_ptr<Engine::Reachability> MakeDesktopReachability() {
  return std::make_unique<Engine::DesktopReachability>();
}

CloudServices::CloudServices(std::unique_ptr<Engine::Reachability> reachability, const Sdk::CloudSettings& settings,
                             const std::string& url, const std::filesystem::path& dataDir)
    : _reachability(std::move(reachability)),
      _dependencies(settings.Dependencies),
      _remoteConfig({url, settings.Timeout, settings.MinimumFetchInterval}),
      _analytics(dataDir / Sdk::JsonLinesAnalytics::FileName) {}

// The source is chosen in order: the command line, the settings file, then the default file name.
// A wrong one from the command line fails the call, while a wrong one from the settings file only
// logs a warning and falls back.
Engine::Result<std::unique_ptr<CloudServices>> CloudServices::Create(const CloudOptions& options,
                                                                     const std::filesystem::path& dataDir) {
  Sdk::CloudSettings settings;
  if (const Engine::Status read = Sdk::ApplyCloudSettingsFile(dataDir / Sdk::CloudSettingsFileName, settings); !read)
    Engine::Log::Warning(read.Error());
  std::string url;
  if (!options.RemoteConfigSource.empty()) {
    std::error_code ignored;
    // A relative path typed by the user is resolved against the working directory, whereas one
    // from the settings file is resolved against the data folder below.
    Engine::Result<std::string> given =
        Sdk::ResolveSource(options.RemoteConfigSource, std::filesystem::current_path(ignored));
    if (!given) return Engine::Result<std::unique_ptr<CloudServices>>::Failure(given.Error());
    url = given.Take();
  } else {
    const std::string source = settings.Source.empty() ? Sdk::DefaultRemoteConfigFileName : settings.Source;
    Engine::Result<std::string> kept = Sdk::ResolveSource(source, dataDir);
    if (!kept) {
      Engine::Log::Warning("The cloud settings in " + (dataDir / Sdk::CloudSettingsFileName).string() +
                           " name no usable source, so " + Sdk::DefaultRemoteConfigFileName +
                           " in the data folder is used: " + kept.Error());
      kept = Sdk::ResolveSource(Sdk::DefaultRemoteConfigFileName, dataDir);
    }
    // A plain file name in the data folder always resolves.
    if (kept) url = kept.Take();
  }
  // An empty factory falls back to the switched reachability, so a caller may clear the option.
  auto make = options.MakeReachability ? options.MakeReachability : ReachabilityFactory(MakeSwitchedReachability);
  // The constructor is private, which std::make_unique could not call.
  std::unique_ptr<CloudServices> services(new CloudServices(make(), settings, url, dataDir));
  services->_answersAtFixedFrames = options.AnswersAtFixedFrames;
  return Engine::Result<std::unique_ptr<CloudServices>>(std::move(services));
}

CloudServices::~CloudServices() {
  NetworkHelper::AttachPlatform(nullptr);
  CloudManager::AttachPlatform({});
  if (_profile) _profile->AttachGameData(nullptr);
}

void CloudServices::Install(Engine::World& world) {
  // One run at a time in a process: both start afresh, as they would in a new process.
  NetworkHelper::ResetForTests();
  // The resets come before the attaching, so that state from an earlier run is gone when the new
  // platform is set, and the attaching comes before the components are created.
  CloudManager::ResetForTests();
  NetworkHelper::AttachPlatform(_reachability.get());
  CloudManager::AttachPlatform({&_dependencies, &_remoteConfig, &_analytics});
  attachProfile();

  Engine::GameObject* pump = world.CreateObject("CloudServices");
  // The pump keeps a plain pointer to this object, which is why the world has to be gone before it
  // is destroyed.
  pump->AddComponent<Sdk::ServicePump>()->Services = {this};
  world.DontDestroyOnLoad(pump);
  // The watcher first, so that the manager's set-up finds it rather than making one.
  Engine::GameObject* watcher = world.CreateObject("NetworkHelper");
  watcher->AddComponent<NetworkHelper>();
  world.DontDestroyOnLoad(watcher);
  Engine::GameObject* manager = world.CreateObject("CloudManager");
  manager->AddComponent<CloudManager>();
  world.DontDestroyOnLoad(manager);
}

// Does its work once: after a profile is found, later calls return at the first test, so the
// authored data is copied into _localCopy a single time and later changes to it are not
// overwritten. Without a profile service yet, _profile stays null and the next Tick tries again.
void CloudServices::attachProfile() {
  if (_profile || !(_profile = G::ProfileService())) return;
  _localCopy = G::Config().GameData;
  _profile->AttachGameData(&_localCopy);
}

void CloudServices::Tick(double realSeconds) {
  // The first scene starts the profile after the world exists.
  attachProfile();
  _dependencies.Tick(realSeconds);
  _remoteConfig.Tick(realSeconds);
  // Answered in this tick, however long the worker takes (see CloudOptions).
  while (_answersAtFixedFrames && _remoteConfig.FetchesRunning() > 0) {
    // Sleeping briefly leaves the processor to the fetch's worker instead of spinning.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    _remoteConfig.Tick(0);
  }
}

}  // namespace App
