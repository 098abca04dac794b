#pragma once
// The analytics stand-in: every event is appended to a file as one JSON line, with its
// time, name, parameters (in the order given) and the user properties set so far:
//   {"time":"2024-05-01T12:00:00.250Z","name":"login","parameters":{},"userProperties":{"sign_up_method":"Google"}}
// The file is kept under a size: when a line would pass it, the oldest lines go (only
// the newest part of the file is read to keep them). Only the copy of the game that
// holds the data folder's lock writes; a link in the file's place is never followed.
// In the browser a bounded list in localStorage is to take the file's place.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/result.h"
#include "engine/files/folder_lock.h"
#include "stand_ins/analytics/analytics.h"

namespace Sdk {

class JsonLinesAnalytics final : public Analytics {
 public:
  using WallClock = std::function<std::chrono::system_clock::time_point()>;
  static constexpr const char* FileName = "analytics.jsonl";
  static constexpr size_t kDefaultMaxBytes = 1 << 20;

  explicit JsonLinesAnalytics(std::filesystem::path file, size_t maxBytes = kDefaultMaxBytes, WallClock now = {});

  void SetAnalyticsCollectionEnabled(bool enabled) override { _enabled = enabled; }
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) override;

  bool CollectionEnabled() const { return _enabled; }
  // Events written to the file by this process.
  int EventsLogged() const { return _logged; }
  const std::filesystem::path& File() const { return _file; }

 private:
  // A failure reads on after "An analytics event was not recorded: ".
  Engine::Status append(const std::string& line);

  std::filesystem::path _file;
  size_t _maxBytes;
  WallClock _now;
  std::shared_ptr<Engine::FolderLock> _lock;
  // Off until the game switches it on, so nothing is recorded before it has started.
  bool _enabled = false;
  std::vector<std::pair<std::string, std::string>> _userProperties;
  int _logged = 0;
  bool _warned = false;
};

}  // namespace Sdk
