#include "engine/files/stored_settings.h"

#include <charconv>
#include <optional>
#include <system_error>

#include "engine/files/atomic_file.h"
#include "engine/files/move_aside.h"
#include "engine/files/regular_file.h"

namespace Engine {

int32_t InMemorySettings::GetInt(const std::string& key, int32_t defaultValue) const {
  auto found = _values.find(key);
  return found == _values.end() ? defaultValue : found->second;
}

void InMemorySettings::SetInt(const std::string& key, int32_t value) { _values[key] = value; }

namespace {

// The file holds one "key=value" line per setting. Keys may hold any byte, so the
// few that would break the line structure are escaped with a backslash.
constexpr const char* FileHeader = "# Stored settings: one key=value per line.\n";

std::string escapeKey(const std::string& key) {
  std::string escaped;
  for (char c : key) {
    switch (c) {
      case '\\':
        escaped += "\\\\";
        break;
      case '=':
        escaped += "\\=";
        break;
      case '#':
        escaped += "\\#";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\r':
        escaped += "\\r";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

struct ParsedLine {
  std::string Key;
  int32_t Value = 0;
};

// Nothing when the line is not one that escapeKey and the writer below produce.
std::optional<ParsedLine> parseLine(const std::string& line) {
  ParsedLine parsed;
  size_t i = 0;
  for (; i < line.size() && line[i] != '='; ++i) {
    if (line[i] != '\\') {
      parsed.Key += line[i];
      continue;
    }
    if (++i == line.size()) return std::nullopt;
    switch (line[i]) {
      case '\\':
        parsed.Key += '\\';
        break;
      case '=':
        parsed.Key += '=';
        break;
      case '#':
        parsed.Key += '#';
        break;
      case 'n':
        parsed.Key += '\n';
        break;
      case 'r':
        parsed.Key += '\r';
        break;
      default:
        return std::nullopt;
    }
  }
  if (i == line.size()) return std::nullopt;
  const char* first = line.data() + i + 1;
  const char* last = line.data() + line.size();
  auto [end, error] = std::from_chars(first, last, parsed.Value);
  if (error != std::errc() || end != last || first == last) return std::nullopt;
  return parsed;
}

std::optional<std::map<std::string, int32_t>> parseFile(const std::string& text) {
  std::map<std::string, int32_t> values;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();  // edited on another system
    if (line.empty() || line.front() == '#') continue;
    std::optional<ParsedLine> parsed = parseLine(line);
    if (!parsed) return std::nullopt;
    values[parsed->Key] = parsed->Value;
  }
  return values;
}

}  // namespace

FileSettings::FileSettings(std::filesystem::path file, SettingsDiagnostics diagnostics)
    : _file(std::move(file)), _diagnostics(std::move(diagnostics)) {
  _lock = FolderLock::For(_file.parent_path().empty() ? "." : _file.parent_path());
  if (!_lock->MayWrite()) {
    _readOnly = true;
    if (std::string notice = _lock->TakeNotice(); !notice.empty()) report(SettingsWarning, notice);
  } else {
    RemoveLeftoverTemporaries(_file);
  }
  load();
  // Only where the next write will replace it (a damaged file was moved aside already).
  if (std::string link = LinkInPlaceNotice(_file); !link.empty() && !_readOnly)
    report(SettingsWarning, "The settings file " + link);
}

void FileSettings::load() {
  using Kind = RegularFileRead::Kind;
  RegularFileRead read = ReadRegularFile(_file, kMaxFileBytes);
  // First run: every setting at its default. (A file in the folder's way makes every
  // write fail, and each says so.)
  if (read.Result == Kind::Missing || read.Result == Kind::NoFolder) return;
  if (read.Result != Kind::Read && read.Result != Kind::TooBig) {
    // Not about the content: keep the file as it is, and never write over it.
    _readOnly = true;
    report(SettingsError, "The settings file " + _file.string() + " cannot be read (" + read.Reason +
                              "); default settings are used and changes last until the game closes.");
    return;
  }
  std::optional<std::map<std::string, int32_t>> values;
  if (read.Ok()) values = parseFile(read.Bytes);
  if (values) {
    _values = std::move(*values);
    return;
  }
  if (_readOnly) {
    report(SettingsWarning, "The settings file " + _file.string() + " is damaged; default settings are used.");
    return;
  }

  // Keep the damaged file for a person to look at; the next write starts a clean one.
  const Result<std::filesystem::path> moved = MoveAside(_file, DamagedLabel);
  report(SettingsWarning, "The settings file " + _file.string() + " is damaged; " +
                              (moved ? "it was moved to " + moved.Value().string()
                                     : "it could not be moved aside (" + moved.Error() + ")") +
                              " and default settings are used.");
}

int32_t FileSettings::GetInt(const std::string& key, int32_t defaultValue) const {
  auto found = _values.find(key);
  return found == _values.end() ? defaultValue : found->second;
}

void FileSettings::SetInt(const std::string& key, int32_t value) {
  auto found = _values.find(key);
  if (found != _values.end() && found->second == value && !_hasUnsavedChanges) return;
  _values[key] = value;
  writeFile();
}

void FileSettings::Save() {
  if (_hasUnsavedChanges) writeFile();
}

void FileSettings::writeFile() {
  if (_readOnly) return;  // said once, when it started
  std::string text = FileHeader;
  for (const auto& [key, value] : _values) text += escapeKey(key) + "=" + std::to_string(value) + "\n";
  const Status written = WriteFileAtomically(_file, text);
  _hasUnsavedChanges = !written;
  if (_hasUnsavedChanges)
    report(SettingsError, written.Error() + " The change is kept in memory and written again on the next save.");
}

void FileSettings::report(int level, const std::string& message) const {
  if (_diagnostics) _diagnostics(level, message);
}

}  // namespace Engine
