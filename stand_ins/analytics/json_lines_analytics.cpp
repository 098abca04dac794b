#include "stand_ins/analytics/json_lines_analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <ctime>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"
#include "engine/files/atomic_file.h"
#include "engine/files/regular_file.h"
#include "engine/files/utc_text.h"

namespace Sdk {
namespace {

std::string UtcMillis(std::chrono::system_clock::time_point time) {
  const auto sinceEpoch = time.time_since_epoch();
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000;
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  char fraction[8];
  std::snprintf(fraction, sizeof fraction, ".%03dZ", static_cast<int>(millis < 0 ? millis + 1000 : millis));
  return Engine::UtcText(static_cast<int64_t>(seconds), Engine::UtcLayout::DateAndTime) + fraction;
}

// The newest whole lines of text that fit in budget bytes. A first line that fills the
// whole text is not taken, so a text read from the middle of a file may start anywhere.
std::string NewestLines(const std::string& text, size_t budget) {
  size_t start = text.size();
  while (start > 0) {
    // The line that ends just before start begins after the '\n' before that.
    const size_t previous = start >= 2 ? text.rfind('\n', start - 2) : std::string::npos;
    const size_t lineStart = previous == std::string::npos ? 0 : previous + 1;
    if (text.size() - lineStart > budget) break;
    start = lineStart;
  }
  return text.substr(start);
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, size_t maxBytes, WallClock now)
    : _file(std::move(file)),
      _maxBytes(maxBytes),
      _now(now ? std::move(now) : WallClock([] { return std::chrono::system_clock::now(); })),
      _lock(Engine::FolderLock::For(_file.parent_path().empty() ? "." : _file.parent_path())) {}

void JsonLinesAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  for (auto& [key, current] : _userProperties) {
    if (key != name) continue;
    current = value;
    return;
  }
  _userProperties.emplace_back(name, value);
}

void JsonLinesAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  if (!_enabled) return;
  // Written member by member, so the line keeps its order with the library's one
  // object type (whose members are sorted): a parameter named twice keeps its first
  // place and its last value.
  std::vector<std::pair<std::string, nlohmann::json>> given;
  for (const AnalyticsParameter& p : parameters) {
    nlohmann::json value = std::visit([](const auto& v) { return nlohmann::json(v); }, p.Value);
    const auto same = std::find_if(given.begin(), given.end(), [&](const auto& g) { return g.first == p.Name; });
    if (same != given.end())
      same->second = std::move(value);
    else
      given.emplace_back(p.Name, std::move(value));
  }
  const auto text = [](const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  const auto members = [&](const auto& pairs) {
    std::string out = "{";
    for (const auto& [key, value] : pairs) {
      if (out.size() > 1) out += ',';
      out += text(key) + ':' + text(value);
    }
    return out + '}';
  };
  const std::string line = "{\"time\":" + text(UtcMillis(_now())) + ",\"name\":" + text(name) +
                           ",\"parameters\":" + members(given) + ",\"userProperties\":" + members(_userProperties) +
                           "}";
  const Engine::Status appended = append(line + "\n");
  if (appended) {
    ++_logged;
    return;
  }
  // Once: a full disk would otherwise say so at every event.
  if (!_warned) Engine::Log::Warning("An analytics event was not recorded: " + appended.Error());
  _warned = true;
}

Engine::Status JsonLinesAnalytics::append(const std::string& line) {
  if (!_lock->MayWrite())
    return Engine::Status::Failure("this copy of the game does not hold the data folder, so it records nothing.");
  if (line.size() > _maxBytes)
    return Engine::Status::Failure("its line of " + std::to_string(line.size()) +
                                   " bytes is longer than the file may be.");
  std::error_code error;
  if (std::string link = Engine::LinkInPlaceNotice(_file); !link.empty()) {
    // Appending would write wherever the link points; the link goes, what it names stays.
    std::filesystem::remove(_file, error);
    Engine::Log::Warning("The analytics log " + link);
  }
  std::filesystem::create_directories(_file.parent_path(), error);
  const int fd = ::open(_file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) return Engine::Status::Failure(_file.string() + " cannot be written (" + std::strerror(errno) + ").");
  struct stat info {};
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (regular && static_cast<uintmax_t>(info.st_size) + line.size() <= _maxBytes) {
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    const std::string reason = written ? "" : std::strerror(errno);
    ::close(fd);
    if (!written) return Engine::Status::Failure(_file.string() + " cannot be written (" + reason + ").");
    return Engine::Done{};
  }
  ::close(fd);
  if (!regular) return Engine::Status::Failure(_file.string() + " is not a regular file.");
  // Down to three quarters, so that a full file is not rewritten at every event; only
  // the newest part is read, however far past its size the file has grown.
  const size_t budget = _maxBytes * 3 / 4 - std::min(line.size(), _maxBytes * 3 / 4);
  bool cut = false;
  Engine::RegularFileRead tail = Engine::ReadFileTail(_file, budget + 1, cut);
  if (!tail.Ok()) return Engine::Status::Failure(_file.string() + " cannot be read (" + tail.Reason + ").");
  const std::string kept = NewestLines(tail.Bytes, budget);
  return Engine::WriteFileAtomically(_file, kept + line);
}

}  // namespace Sdk
