/*
 * Brings up analytics and remote configuration once the network is reachable, then hands the
 * fetched record to the listeners and the profile. Control runs from the network callback through
 * StartInitCloud and the dependency check to InitializeCloud, which starts the fetch that
 * FetchComplete finishes. cloudInitialized marks the service as started and gates the analytics
 * events; cloudData holds the last record decoded. The asynchronous callbacks hold a Ref to the
 * manager and look it up before using it.
 */
#include "game/services/cloud_manager.h"

#include "engine/core/log.h"
#include "game/services/cloud_configs.h"
#include "game/services/g.h"
#include "game/services/network_helper.h"
#include "game/services/profile_service.h"
#include "stand_ins/analytics/analytics.h"

namespace {
// What the service records as the player's sign-up method.
constexpr const char* kSignUpMethod = "Google";
// CountAds while no record has been decoded.
constexpr int kDefaultCountAds = 3;
}  // namespace

void CloudManager::log(const std::string& line) {
  // With no profile service the line is dropped.
  if (Vesk::ProfileService* profile = G::ProfileService()) profile->LogMessage(line);
}

void CloudManager::Init() {
  MonoSingleton<CloudManager>::Init();
  NetworkHelper* watcher = NetworkHelper::Instance();
  if (!watcher) return;
  _watcher = watcher;
  _networkSubscription = watcher->AddCallbackNetWork([self = Engine::Ref<CloudManager>(this)](bool reachable) {
    if (CloudManager* manager = self.Get()) manager->OnChangeNetwork(reachable);
  });
}

void CloudManager::OnDisable() {
  // The watcher this manager listens to, not whichever one Instance would find or make.
  if (NetworkHelper* watcher = _watcher.Get()) watcher->RemoveCallbackNetwork(_networkSubscription);
}

void CloudManager::OnChangeNetwork(bool reachable) {
  if (!reachable) {
    // Offline: the local copy is asked for and nothing is done with it; which answer
    // the game should then use is not decided, so it keeps what it has.
    if (Vesk::ProfileService* profile = G::ProfileService()) (void)profile->GetCloudGameLocalData();
    return;
  }
  // Each reachable report tries again until the service has started, so a failed dependency check
  // is repeated when the network next comes back.
  if (!cloudInitialized) StartCoroutine(StartInitCloud());
}

Engine::Routine CloudManager::StartInitCloud() {
  co_await Engine::WaitEndOfFrame{};
  log("Initialising the analytics and remote configuration service...");
  // Checked again after the wait: by the end of the frame the network may have gone, or another
  // attempt may have started the service.
  if (!NetworkHelper::IsInternet() || cloudInitialized) co_return;
  if (!_platform.Dependencies) {
    // A missing checker takes the same path as a failed check, so the error is logged and the
    // listeners are told.
    onDependencies(Sdk::DependencyStatus::UnavailableMissing);
    co_return;
  }
  _platform.Dependencies->CheckAndFixDependenciesAsync(
      [self = Engine::Ref<CloudManager>(this)](Sdk::DependencyStatus status) {
        if (CloudManager* manager = self.Get()) manager->onDependencies(status);
      });
}

void CloudManager::onDependencies(Sdk::DependencyStatus status) {
  dependencyStatus = status;
  if (status != Sdk::DependencyStatus::Available) {
    Engine::Log::Error(std::string("Could not resolve all the analytics and remote configuration service's "
                                   "dependencies: ") +
                       Sdk::ToString(status));
    log("The analytics and remote configuration service's dependencies are unresolved.");
    // Listeners get null here and for an empty remote value, so each must check the pointer before
    // reading it.
    notify(nullptr);
    return;
  }
  // A second check answered after the first one started the service changes nothing:
  // starting it twice would fetch twice and count the player's login twice.
  if (cloudInitialized) return;
  InitializeCloud();
  log("The analytics and remote configuration service is initialised.");
}

void CloudManager::InitializeCloud() {
  if (_platform.Analytics) _platform.Analytics->SetAnalyticsCollectionEnabled(true);
  log("Initialisation succeeded.");
  if (_platform.Analytics)
    _platform.Analytics->SetUserProperty(Sdk::AnalyticsNames::UserPropertySignUpMethod, kSignUpMethod);
  // Must be set before AnalyticsLogin, which returns at once while it is false; the login event
  // would be lost.
  cloudInitialized = true;
  FetchDataAsync();
  AnalyticsLogin();
}

void CloudManager::InitFetchData() { FetchDataAsync(); }

// Returns at once with a task whose status is filled in later. Completed means that FetchComplete
// has run, not that the fetch succeeded: a faulted fetch also ends as Completed. Faulted is set
// only when there is no remote configuration, and Canceled when the manager is gone by the time
// the answer arrives.
std::shared_ptr<const CloudManager::Task> CloudManager::FetchDataAsync() {
  log("Fetching data...");
  auto task = std::make_shared<Task>();
  if (!_platform.RemoteConfig) {
    task->Status = Sdk::TaskStatus::Faulted;
    return task;
  }
  _platform.RemoteConfig->FetchAsync(0, [self = Engine::Ref<CloudManager>(this), task](Sdk::TaskStatus status) {
    CloudManager* manager = self.Get();
    if (!manager) {
      task->Status = Sdk::TaskStatus::Canceled;
      return;
    }
    manager->FetchComplete(status);
    task->Status = Sdk::TaskStatus::Completed;
  });
  return task;
}

// The status passed in only chooses a log line. Whether the values are used depends on the last
// fetch status read from the service below.
void CloudManager::FetchComplete(Sdk::TaskStatus status) {
  if (status == Sdk::TaskStatus::Canceled)
    log("Fetch canceled.");
  else if (status == Sdk::TaskStatus::Faulted)
    log("Fetch encountered an error.");
  else if (status == Sdk::TaskStatus::Completed)
    log("Fetch completed successfully!");

  // Needs a remote configuration object; FetchDataAsync returns early without one and so does not
  // get here.
  Sdk::RemoteConfig& remote = *_platform.RemoteConfig;
  const Sdk::ConfigInfo info = remote.Info();
  switch (info.LastFetch) {
    case Sdk::LastFetchStatus::Pending:
      Engine::Log::Error("Latest Fetch call still pending.");
      return;
    case Sdk::LastFetchStatus::Failure:
      if (info.FailureReason == Sdk::FetchFailureReason::Throttled)
        Engine::Log::Warning("Fetch throttled until " + Sdk::UtcText(info.ThrottledEndTime));
      else if (info.FailureReason == Sdk::FetchFailureReason::Error)
        Engine::Log::Error("Fetch failed for unknown reason");
      return;
    case Sdk::LastFetchStatus::Success:
      break;
  }

  // Reached only after a successful fetch. A pending or failed one has returned above, leaving
  // cloudData as it was and telling no listener.
  remote.ActivateFetched();
  const std::string configs = remote.GetString(Vesk::ConfigsKey);
  Engine::Log::Info(configs);
  log("Game Config: " + configs);
  if (configs.empty()) {
    notify(nullptr);
    return;
  }
  Engine::Result<Vesk::CloudGameData> decoded = Vesk::DecodeConfigs(configs);
  if (!decoded.Ok()) {
    // A bad text from the server keeps what the game had: nothing is announced.
    Engine::Log::Error("The remote configuration was not used: " + decoded.Error());
    return;
  }
  // Stored before the listeners run, so one that calls CountAds or GetAdsId sees the new record.
  // The pointer they receive leads into cloudData, whose contents the next decoded record
  // overwrites, so a listener that needs the values later must copy them.
  cloudData = std::move(decoded.Value());
  notify(&*cloudData);
  if (Vesk::ProfileService* profile = G::ProfileService()) profile->FetchCloudData(*cloudData);
}

Engine::SubscriptionId CloudManager::AddCallbackFetchData(std::function<void(const Vesk::CloudGameData*)> listener) {
  // The event is created on first use; until then notify has nothing to call.
  if (!callbacks) callbacks.emplace();
  return callbacks->Add(std::move(listener));
}

void CloudManager::RemoveCallbackFeathData(Engine::SubscriptionId subscription) {
  if (!callbacks) callbacks.emplace();
  callbacks->Remove(subscription);
}

void CloudManager::notify(const Vesk::CloudGameData* data) {
  if (callbacks) callbacks->Invoke(data);
}

// Points into cloudData, so it is null until a record has been decoded, and what it points to
// changes with the next one.
const Vesk::AdConfig* CloudManager::GetAdsId() const { return cloudData ? &cloudData->android : nullptr; }

// A decoded count is returned as it is: a record with 0 gives 0, not the default.
int CloudManager::CountAds() const { return cloudData ? cloudData->countAds : kDefaultCountAds; }

void CloudManager::AnalyticsLogin() {
  // An event logged before the service has started, or without analytics, is dropped and not
  // queued. The LogEvent methods below keep the same rule.
  if (!cloudInitialized || !_platform.Analytics) return;
  _platform.Analytics->LogEvent(Sdk::AnalyticsNames::EventLogin);
}

void CloudManager::LogEvent(const std::string& name) {
  if (!cloudInitialized || !_platform.Analytics) return;
  _platform.Analytics->LogEvent(name);
}

void CloudManager::LogEvent(const std::string& name, const std::string& parameter) {
  if (!cloudInitialized || !_platform.Analytics) return;
  // The caller gives a parameter name but no value, so an integer zero is sent with it:
  // LogEvent("open", "shop") sends shop = 0.
  _platform.Analytics->LogEvent(name, {{parameter, int64_t{0}}});
}

void CloudManager::LogEvent(const std::string& name, const std::string& parameter, double value) {
  if (!cloudInitialized || !_platform.Analytics) return;
  _platform.Analytics->LogEvent(name, {{parameter, value}});
}

void CloudManager::LogEventEarnMoney(const std::string& currency, int64_t amount) {
  if (!cloudInitialized || !_platform.Analytics) return;
  // For "ruby" and 5 the event carries 5 as its value and "ruby" as its currency name.
  _platform.Analytics->LogEvent(
      Sdk::AnalyticsNames::EventEarnVirtualCurrency,
      {{Sdk::AnalyticsNames::ParameterValue, amount}, {Sdk::AnalyticsNames::ParameterVirtualCurrencyName, currency}});
}

void CloudManager::LogEventSpendMoney(const std::string& item, int64_t amount, const std::string& currency) {
  if (!cloudInitialized || !_platform.Analytics) return;
  // The item comes first and the currency last, unlike the earning call, where the currency leads.
  // Both are strings, so swapping them would compile and send each under the other's name.
  _platform.Analytics->LogEvent(Sdk::AnalyticsNames::EventSpendVirtualCurrency,
                                {{Sdk::AnalyticsNames::ParameterItemName, item},
                                 {Sdk::AnalyticsNames::ParameterValue, amount},
                                 {Sdk::AnalyticsNames::ParameterVirtualCurrencyName, currency}});
}
