#pragma once
// The engine's log: three levels, kept in memory so tests can read what was
// said, and optionally echoed to standard error for people.
#include <string>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel Level;
  std::string Text;
};

class Log {
 public:
  static void Info(const std::string& text) { Write(LogLevel::Info, text); }
  static void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
  static void Error(const std::string& text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, const std::string& text);

  static const std::vector<LogEntry>& Entries();
  static bool Contains(LogLevel level, const std::string& fragment);
  static void Clear();
  // Echo to stderr at or above this level; the default echoes warnings and errors.
  static void SetEchoLevel(LogLevel level);
  static void SetEcho(bool on);
};

const char* ToString(LogLevel level);

}  // namespace Engine
