#pragma once
// The game's front for the analytics and remote-configuration service. Once the
// connectivity watcher finds the internet reachable it has the service check its
// dependencies, switches analytics on, records the sign-up method and a login, and
// fetches the remote value "configs", which goes to its listeners and to the profile
// service's local copy. Main thread only: every answer arrives on the main loop.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/framework/mono_singleton.h"
#include "game/services/cloud_game_data.h"
#include "stand_ins/remote_config/dependency_check.h"
#include "stand_ins/remote_config/remote_config.h"

namespace Sdk {
class Analytics;
}
class NetworkHelper;

// Listeners take the decoded record, or null for "nothing".
using CloudFetchDataCallback = Engine::Event<const Vesk::CloudGameData*>;

// The outside service's parts, process-wide as the service is; any may be null.
struct CloudPlatform {
  Sdk::DependencyCheck* Dependencies = nullptr;
  Sdk::RemoteConfig* RemoteConfig = nullptr;
  Sdk::Analytics* Analytics = nullptr;
};

class CloudManager : public MonoSingleton<CloudManager> {
 public:
  using Platform = CloudPlatform;
  // They must outlive their use; start-up attaches them, shutdown attaches {}.
  static void AttachPlatform(Platform platform) { _platform = platform; }

  // What FetchDataAsync hands back: done once the fetch's answer has been handled.
  struct Task {
    Sdk::TaskStatus Status = Sdk::TaskStatus::Running;
  };

  void Init() override;
  void OnDisable() override;
  void OnChangeNetwork(bool reachable);

  Engine::SubscriptionId AddCallbackFetchData(std::function<void(const Vesk::CloudGameData*)> listener);
  void RemoveCallbackFeathData(Engine::SubscriptionId subscription);

  // The android record of the last decoded "configs"; null while there is none.
  const Vesk::AdConfig* GetAdsId() const;
  // Its countAds, or 3 while there is no record.
  int CountAds() const;
  void InitFetchData();
  std::shared_ptr<const Task> FetchDataAsync();

  // Each does nothing until the service is initialised.
  void AnalyticsLogin();
  void LogEvent(const std::string& name);
  void LogEvent(const std::string& name, const std::string& parameter);
  void LogEvent(const std::string& name, const std::string& parameter, double value);
  void LogEventEarnMoney(const std::string& currency, int64_t amount);
  void LogEventSpendMoney(const std::string& item, int64_t amount, const std::string& currency);

  bool IsCloudInitialized() const { return cloudInitialized; }
  Sdk::DependencyStatus GetDependencyStatus() const { return dependencyStatus; }
  const std::optional<Vesk::CloudGameData>& CloudData() const { return cloudData; }

 private:
  Engine::Routine StartInitCloud();
  void onDependencies(Sdk::DependencyStatus status);
  void InitializeCloud();
  void FetchComplete(Sdk::TaskStatus status);
  void notify(const Vesk::CloudGameData* data);
  static void log(const std::string& line);

  static inline Platform _platform;
  std::optional<CloudFetchDataCallback> callbacks;
  Sdk::DependencyStatus dependencyStatus = Sdk::DependencyStatus::UnavailableOther;
  bool cloudInitialized = false;
  std::optional<Vesk::CloudGameData> cloudData;
  Engine::Ref<NetworkHelper> _watcher;
  Engine::SubscriptionId _networkSubscription = 0;
};
