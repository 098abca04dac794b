/*
 * Gives the remote configuration's states and times as text for messages; the ToString overloads
 * return string literals, so the pointers stay valid for the whole run and nobody frees them.
 */
#include "stand_ins/remote_config/remote_config.h"

#include <ctime>

#include "engine/files/utc_text.h"

namespace Sdk {

const char* ToString(TaskStatus status) {
  switch (status) {
    case TaskStatus::Running:
      return "Running";
    case TaskStatus::Completed:
      return "Completed";
    case TaskStatus::Faulted:
      return "Faulted";
    case TaskStatus::Canceled:
      return "Canceled";
  }
  return "Running";
}

const char* ToString(LastFetchStatus status) {
  switch (status) {
    case LastFetchStatus::Success:
      return "Success";
    case LastFetchStatus::Failure:
      return "Failure";
    case LastFetchStatus::Pending:
      return "Pending";
  }
  // Reached by a value outside the enum, as from a cast; Failure is also what a fresh ConfigInfo
  // holds.
  return "Failure";
}

const char* ToString(FetchFailureReason reason) {
  switch (reason) {
    case FetchFailureReason::Invalid:
      return "Invalid";
    case FetchFailureReason::Throttled:
      return "Throttled";
    case FetchFailureReason::Error:
      return "Error";
  }
  return "Invalid";
}

std::string UtcText(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  // time_t carries the time to UtcText as a count of seconds, and the Z that marks UTC is added
  // here.
  return Engine::UtcText(static_cast<int64_t>(seconds), Engine::UtcLayout::DateAndTime) + "Z";
}

}  // namespace Sdk
