/*
 * Fetches a document of named values on a worker and keeps it in two stages: a successful fetch
 * fills _fetched, and ActivateFetched copies that into _active, which GetString reads. FetchAsync
 * either queues its answer in _due, when throttled or when the last success is still fresh, or
 * starts a worker. Tick advances the clock, moves finished fetches into the same queue and
 * delivers it, so handlers run from there.
 */
#include "stand_ins/remote_config/local_remote_config.h"

#include <cmath>

#include "engine/core/log.h"

namespace Sdk {

LocalRemoteConfig::LocalRemoteConfig(RemoteConfigSettings settings, WallClock now)
    : _settings(std::move(settings)),
      _now(now ? std::move(now) : WallClock([] { return std::chrono::system_clock::now(); })) {}

LocalRemoteConfig::~LocalRemoteConfig() = default;

void LocalRemoteConfig::FetchAsync(double cacheExpirationSeconds, std::function<void(TaskStatus)> done) {
  const double sinceLast = _clock - _lastFetchAt;
  // Both times count ticked seconds, so changing the device's clock doesn't shorten the wait; only
  // the reported end uses wall time. With an interval of 60 and a fetch begun 20 seconds ago, wait
  // is 40 and ThrottledEndTime is now plus 40 seconds.
  if (_hasFetched && sinceLast < _settings.MinimumFetchInterval) {
    const auto wait = std::chrono::duration<double>(_settings.MinimumFetchInterval - sinceLast);
    _info.ThrottledEndTime = _now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(wait);
    _lastStatus = LastFetchStatus::Failure;
    _lastReason = FetchFailureReason::Throttled;
    _due.Post([done = std::move(done)] {
      if (done) done(TaskStatus::Faulted);
    });
    return;
  }
  // An expiration of zero or less asks for a new fetch however recent the last success.
  if (_hasSucceeded && cacheExpirationSeconds > 0 && _clock - _lastSuccessAt < cacheExpirationSeconds) {
    _due.Post([done = std::move(done)] {
      if (done) done(TaskStatus::Completed);
    });
    return;
  }
  _hasFetched = true;
  // Set at the start, so a fetch that later fails or is cancelled still counts towards the minimum
  // interval.
  _lastFetchAt = _clock;
  ++_started;
  _running.Start([url = _settings.Url, timeout = _settings.Timeout](
                     const std::atomic<bool>& cancel) { return FetchUrl(url, timeout, kMaxDocumentBytes, cancel); },
                 std::move(done));
}

void LocalRemoteConfig::Tick(double realSeconds) {
  _clock += realSeconds;
  _running.CollectFinished(false, [this](FetchOutcome outcome, std::function<void(TaskStatus)> done) {
    _due.Post([this, outcome = std::move(outcome), done = std::move(done)] { finish(outcome, done); });
  });
  _due.Deliver();
}

void LocalRemoteConfig::finish(const FetchOutcome& outcome, const std::function<void(TaskStatus)>& done) {
  TaskStatus status = TaskStatus::Faulted;
  if (outcome.Result == FetchOutcome::Kind::Canceled) {
    _lastStatus = LastFetchStatus::Failure;
    _lastReason = FetchFailureReason::Invalid;
    status = TaskStatus::Canceled;
  } else {
    std::string problem = outcome.Result == FetchOutcome::Kind::Ok ? "" : outcome.Error;
    RemoteValues values;
    if (problem.empty()) {
      if (Engine::Result<RemoteValues> read = ParseRemoteValues(outcome.Body))
        values = read.Take();
      else
        problem = "the answer " + read.Error();
    }
    if (problem.empty()) {
      // The values wait here until ActivateFetched, and a newer success replaces them; a failed
      // fetch leaves them as they were.
      _fetched = std::move(values);
      _fetchedIsNew = true;
      _hasSucceeded = true;
      _lastSuccessAt = _clock;
      _info.FetchTime = _now();
      _lastStatus = LastFetchStatus::Success;
      _lastReason = FetchFailureReason::Invalid;
      status = TaskStatus::Completed;
    } else {
      Engine::Log::Warning("The remote configuration could not be fetched from " + _settings.Url + ": " + problem +
                           ".");
      _lastStatus = LastFetchStatus::Failure;
      _lastReason = FetchFailureReason::Error;
    }
  }
  if (done) done(status);
}

void LocalRemoteConfig::CancelFetches() { _running.CancelAll(); }

bool LocalRemoteConfig::ActivateFetched() {
  // A second call without a new success in between returns false and leaves _active alone.
  if (!_fetchedIsNew) return false;
  _active = _fetched;
  _fetchedIsNew = false;
  return true;
}

// A missing key and a key with an empty text give the same result.
std::string LocalRemoteConfig::GetString(const std::string& key) const {
  auto found = _active.find(key);
  return found == _active.end() ? std::string() : found->second;
}

ConfigInfo LocalRemoteConfig::Info() const {
  ConfigInfo info = _info;
  // The latest call is the one that counts: while one is still out, that is the answer.
  info.LastFetch = _running.Empty() ? _lastStatus : LastFetchStatus::Pending;
  info.FailureReason = _running.Empty() ? _lastReason : FetchFailureReason::Invalid;
  return info;
}

}  // namespace Sdk
