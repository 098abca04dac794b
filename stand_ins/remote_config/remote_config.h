#pragma once
// The remote-configuration service as the game talks to it: fetch the server's values,
// make the fetched ones active, read one by name, and ask how the last fetch went.
// A fetch's answer always arrives later, on the game's main loop.
#include <chrono>
#include <functional>
#include <string>

namespace Sdk {

// How an asynchronous call ended.
enum class TaskStatus { Running, Completed, Faulted, Canceled };

enum class LastFetchStatus { Success, Failure, Pending };
// Invalid: nothing failed (no fetch yet, or the last one was cancelled).
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
  LastFetchStatus LastFetch = LastFetchStatus::Failure;
  FetchFailureReason FailureReason = FetchFailureReason::Invalid;
  // Until when fetching is refused, after a throttled fetch.
  std::chrono::system_clock::time_point ThrottledEndTime{};
  // When values were last fetched successfully.
  std::chrono::system_clock::time_point FetchTime{};
};

class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;
  // Fetches the values unless a successful fetch is younger than cacheExpirationSeconds
  // (0: always fetch). done is called once, from the main loop, never from inside this call.
  virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskStatus)> done) = 0;
  // Makes the last fetched values the active ones; false when nothing new was fetched.
  virtual bool ActivateFetched() = 0;
  // An active value as text; empty when there is no such value.
  virtual std::string GetString(const std::string& key) const = 0;
  virtual ConfigInfo Info() const = 0;
};

const char* ToString(TaskStatus status);
const char* ToString(LastFetchStatus status);
const char* ToString(FetchFailureReason reason);

// "2024-05-01T12:00:00Z"
std::string UtcText(std::chrono::system_clock::time_point time);

}  // namespace Sdk
