/*
 * Holds one process-wide list of entries that Write appends to and Contains searches. The echo
 * settings affect what reaches stderr, not what is stored.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace Engine {
namespace {
// A long session must not grow the log without bound; old entries go first.
constexpr size_t kMaxEntries = 10000;

struct LogState {
  std::vector<LogEntry> entries;
  LogLevel echoLevel = LogLevel::Warning;
  bool echo = true;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, const std::string& text) {
  auto& s = State();
  // At 10000 entries the oldest 5000 go at once, so the shift is paid once in thousands of writes.
  // References into Entries() do not survive it.
  if (s.entries.size() >= kMaxEntries) s.entries.erase(s.entries.begin(), s.entries.begin() + kMaxEntries / 2);
  s.entries.push_back({level, text});
  // The comparison relies on LogLevel being declared from least to most severe.
  if (s.echo && level >= s.echoLevel) std::fprintf(stderr, "[%s] %s\n", ToString(level), text.c_str());
}

const std::vector<LogEntry>& Log::Entries() { return State().entries; }

bool Log::Contains(LogLevel level, const std::string& fragment) {
  for (const auto& e : State().entries)
    if (e.Level == level && e.Text.find(fragment) != std::string::npos) return true;
  return false;
}

void Log::Clear() { State().entries.clear(); }
void Log::SetEchoLevel(LogLevel level) { State().echoLevel = level; }
void Log::SetEcho(bool on) { State().echo = on; }

}  // namespace Engine
