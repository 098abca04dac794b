#pragma once
// The remote-configuration stand-in: fetches one JSON document of named values from a
// file or a web address chosen by the operator, on a thread of its own with a timeout,
// and hands the answer to the main loop on Tick. Fetches closer together than the
// minimum interval are throttled, as a real service's quota throttles them.
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "stand_ins/remote_config/remote_config.h"
#include "stand_ins/remote_config/remote_values.h"
#include "stand_ins/remote_config/url_fetch.h"
#include "stand_ins/support/cancellable_workers.h"
#include "stand_ins/support/main_loop_queue.h"
#include "stand_ins/support/tickable.h"

namespace Sdk {

struct RemoteConfigSettings {
  std::string Url;  // as ResolveSource gives it
  double Timeout = 5;
  double MinimumFetchInterval = 60;
};

class LocalRemoteConfig final : public RemoteConfig, public Tickable {
 public:
  using WallClock = std::function<std::chrono::system_clock::time_point()>;
  // A configuration document is a handful of values; anything bigger is refused.
  static constexpr size_t kMaxDocumentBytes = kMaxRemoteDocumentBytes;
  // How long quitting waits for the fetches still out.
  static constexpr std::chrono::milliseconds kQuitWait{1000};

  explicit LocalRemoteConfig(RemoteConfigSettings settings, WallClock now = {});
  // Stops the fetches still running (they end cancelled, unannounced) and waits a moment
  // for them; one still stuck after that is left to end on its own, so that no fetch
  // ever holds up the game's quitting.
  ~LocalRemoteConfig() override;
  LocalRemoteConfig(const LocalRemoteConfig&) = delete;
  LocalRemoteConfig& operator=(const LocalRemoteConfig&) = delete;

  void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskStatus)> done) override;
  bool ActivateFetched() override;
  std::string GetString(const std::string& key) const override;
  ConfigInfo Info() const override;

  // Hands finished fetches to the main loop; throttling counts this time.
  void Tick(double realSeconds) override;
  // Ends every fetch still running as cancelled; announced on a later Tick.
  void CancelFetches();

  const RemoteConfigSettings& Settings() const { return _settings; }
  int FetchesStarted() const { return _started; }
  size_t FetchesRunning() const { return _running.Count(); }

 private:
  void finish(const FetchOutcome& outcome, const std::function<void(TaskStatus)>& done);

  RemoteConfigSettings _settings;
  WallClock _now;
  double _clock = 0;  // seconds ticked
  bool _hasFetched = false;
  double _lastFetchAt = 0;
  bool _hasSucceeded = false;
  double _lastSuccessAt = 0;
  ConfigInfo _info;
  FetchFailureReason _lastReason = FetchFailureReason::Invalid;
  LastFetchStatus _lastStatus = LastFetchStatus::Failure;
  RemoteValues _fetched;
  bool _fetchedIsNew = false;
  RemoteValues _active;
  MainLoopQueue _due;
  int _started = 0;
  // Last, so that its waiting for the fetches still out comes first on destruction.
  CancellableWorkers<FetchOutcome, std::function<void(TaskStatus)>> _running{kQuitWait};
};

}  // namespace Sdk
