#pragma once
// The finished runs waiting for the score server, one file per run in one folder
// ("run-<id>.replay", the replay's bytes as the server takes them; no folders inside it,
// which the browser's copy of the data folder would not keep), written atomically so
// that a crash leaves a run either whole or not yet queued. A run leaves the outbox
// only once the server holds it; one the server refuses is kept aside with the
// server's sentence beside it, for a person to look at.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace Sdk {

class RunOutbox {
 public:
  static constexpr const char* kWaitingPrefix = "run-";
  static constexpr const char* kAsidePrefix = "refused-";
  static constexpr size_t kMaxRunBytes = 64 * 1024;  // the most a server takes

  // folder: where the runs' files live (made when first needed).
  explicit RunOutbox(std::filesystem::path folder);

  // Queues a run and gives its id; the same bytes queued twice are one run. On failure
  // nothing is queued.
  Engine::Result<std::string> Add(std::string_view replay);
  // The runs waiting, in a fixed order (by id).
  std::vector<std::string> Waiting() const;
  // A waiting run's bytes.
  Engine::Result<std::string> Read(const std::string& id) const;
  // The server holds the run: it leaves the outbox.
  Engine::Status Sent(const std::string& id);
  // The server refused it: moved aside ("refused-<id>.replay") with the reason beside it.
  Engine::Status SetAside(const std::string& id, const std::string& reason);
  std::vector<std::string> SetAsideRuns() const;
  std::filesystem::path AsideReasonFile(const std::string& id) const;

 private:
  std::filesystem::path waitingFile(const std::string& id) const;
  std::filesystem::path _folder;
};

// The id a run's bytes give it: 16 hex digits.
std::string RunId(std::string_view replay);

}  // namespace Sdk
