/*
 * Keeps named 32-bit integers, either in memory alone or in a map backed by a text file. The
 * file-backed kind parses the file once, at construction, then answers reads from the map and
 * rewrites the whole file whenever a value changes. A file that does not parse is renamed aside
 * and the map stays empty. A failed write keeps the new value in the map and sets
 * _hasUnsavedChanges, so the next SetInt or Save tries again.
 */
#include "engine/platform/stored_settings.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/platform/atomic_file.h"

namespace Engine {

// A missing key yields defaultValue without storing it, so reading never adds an entry.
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
      // parseFile skips lines that start with '#', so a key starting with one would otherwise be
      // lost on reading.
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
  // Unescapes up to the first bare '='. For a\=b=7 the escaped '=' joins the key, the loop stops
  // at the second one, and the result is key a=b with value 7.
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
  // The number must fill the rest of the line: "7x" stops early, an empty value has no digits, and
  // 2147483648 is out of range, so each is refused.
  if (error != std::errc() || end != last || first == last) return std::nullopt;
  return parsed;
}

// One bad line rejects the whole text, so a caller never gets half of the settings. When a key
// occurs twice, the later line wins.
std::optional<std::map<std::string, int32_t>> parseFile(const std::string& text) {
  std::map<std::string, int32_t> values;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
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
  load();
}

std::filesystem::path FileSettings::DamagedCopyOf(const std::filesystem::path& file) {
  std::filesystem::path damaged = file;
  damaged += ".damaged";
  return damaged;
}

void FileSettings::load() {
  std::error_code error;
  if (!std::filesystem::exists(_file, error)) return;  // first run: every setting at its default

  std::ifstream in(_file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Tests the input stream, not the text: a file that cannot be opened fails here, while an empty
  // one passes and parses to no settings.
  if (!in) {
    report(SettingsError, "Could not read the settings file " + _file.string() + "; starting from default settings.");
    return;
  }
  if (std::optional<std::map<std::string, int32_t>> values = parseFile(text.str())) {
    _values = std::move(*values);
    return;
  }

  // Keep the damaged file for a person to look at; the next write starts a clean one.
  std::filesystem::path damaged = DamagedCopyOf(_file);
  std::filesystem::rename(_file, damaged, error);
  report(SettingsWarning, "The settings file " + _file.string() + " is damaged; " +
                              (error ? "it could not be moved aside" : "it was moved to " + damaged.string()) +
                              " and default settings are used.");
}

int32_t FileSettings::GetInt(const std::string& key, int32_t defaultValue) const {
  auto found = _values.find(key);
  return found == _values.end() ? defaultValue : found->second;
}

void FileSettings::SetInt(const std::string& key, int32_t value) {
  auto found = _values.find(key);
  // An unchanged value costs no disk write, unless an earlier write failed; then even the same
  // value triggers another attempt.
  if (found != _values.end() && found->second == value && !_hasUnsavedChanges) return;
  _values[key] = value;
  writeFile();
}

void FileSettings::Save() {
  if (_hasUnsavedChanges) writeFile();
}

void FileSettings::writeFile() {
  std::string text = FileHeader;
  for (const auto& [key, value] : _values) text += escapeKey(key) + "=" + std::to_string(value) + "\n";
  std::string error = WriteFileAtomically(_file, text);
  // Recomputed at every write, so one success clears the flag for all earlier failures, as the
  // file always holds the full map.
  _hasUnsavedChanges = !error.empty();
  if (_hasUnsavedChanges)
    report(SettingsError, error + " The change is kept in memory and written again on the next save.");
}

void FileSettings::report(int level, const std::string& message) const {
  if (_diagnostics) _diagnostics(level, message);
}

}  // namespace Engine
