#include "stand_ins/remote_config/local_remote_config.h"

#include <cmath>

#include "engine/core/log.h"

namespace Sdk {

LocalRemoteConfig::LocalRemoteConfig(RemoteConfigSettings settings, WallClock now)
    : _settings(std::move(settings)),
      _now(now ? std::move(now) : WallClock([] { return std::chrono::system_clock::now(); })) {}

LocalRemoteConfig::~LocalRemoteConfig() {
  for (Running& fetch : _running) fetch.Work->Cancel = true;
  // A cancelled transfer ends within a fraction of a second. One that does not (stuck in
  // a system call) owns nothing of ours but its job, which it shares, so it may outlive
  // this object rather than keep the game from quitting.
  const auto deadline = std::chrono::steady_clock::now() + kQuitWait;
  for (Running& fetch : _running) {
    while (!fetch.Work->Finished.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (fetch.Work->Finished.load(std::memory_order_acquire))
      fetch.Worker.join();
    else
      fetch.Worker.detach();
  }
}

void LocalRemoteConfig::FetchAsync(double cacheExpirationSeconds, std::function<void(TaskStatus)> done) {
  const double sinceLast = _clock - _lastFetchAt;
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
  if (_hasSucceeded && cacheExpirationSeconds > 0 && _clock - _lastSuccessAt < cacheExpirationSeconds) {
    _due.Post([done = std::move(done)] {
      if (done) done(TaskStatus::Completed);
    });
    return;
  }
  _hasFetched = true;
  _lastFetchAt = _clock;
  ++_started;
  auto job = std::make_shared<Job>();
  std::thread worker([job, url = _settings.Url, timeout = _settings.Timeout] {
    job->Outcome = FetchUrl(url, timeout, kMaxDocumentBytes, job->Cancel);
    job->Finished.store(true, std::memory_order_release);
  });
  _running.push_back({std::move(job), std::move(worker), std::move(done)});
}

void LocalRemoteConfig::Tick(double realSeconds) {
  _clock += realSeconds;
  for (size_t i = 0; i < _running.size();) {
    Running& fetch = _running[i];
    if (!fetch.Work->Finished.load(std::memory_order_acquire)) {
      ++i;
      continue;
    }
    fetch.Worker.join();
    _due.Post([this, work = fetch.Work, done = std::move(fetch.Done)] { finish(work->Outcome, done); });
    _running.erase(_running.begin() + static_cast<std::ptrdiff_t>(i));
  }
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

void LocalRemoteConfig::CancelFetches() {
  for (Running& fetch : _running) fetch.Work->Cancel = true;
}

bool LocalRemoteConfig::ActivateFetched() {
  if (!_fetchedIsNew) return false;
  _active = _fetched;
  _fetchedIsNew = false;
  return true;
}

std::string LocalRemoteConfig::GetString(const std::string& key) const {
  auto found = _active.find(key);
  return found == _active.end() ? std::string() : found->second;
}

ConfigInfo LocalRemoteConfig::Info() const {
  ConfigInfo info = _info;
  // The latest call is the one that counts: while one is still out, that is the answer.
  info.LastFetch = _running.empty() ? _lastStatus : LastFetchStatus::Pending;
  info.FailureReason = _running.empty() ? _lastReason : FetchFailureReason::Invalid;
  return info;
}

}  // namespace Sdk
