#pragma once
// Small integer settings kept by string key (a sound switch, an answer the player
// gave), readable at once after they are set and kept across runs.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/files/folder_lock.h"

namespace Engine {

class StoredSettings {
 public:
  virtual ~StoredSettings() = default;
  // The stored value, or defaultValue when the key was never set.
  virtual int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const = 0;
  // The next GetInt sees the value at once.
  virtual void SetInt(const std::string& key, int32_t value) = 0;
  // Makes sure every value set so far is kept.
  virtual void Save() = 0;
};

// Kept only for the life of the process: tests and runs that must leave nothing behind.
class InMemorySettings final : public StoredSettings {
 public:
  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
  void SetInt(const std::string& key, int32_t value) override;
  void Save() override {}

 private:
  std::map<std::string, int32_t> _values;
};

// Where settings report what went wrong; level 0 information, 1 warning, 2 error.
// Settings never fail their caller: a problem is reported here and the game goes on.
using SettingsDiagnostics = std::function<void(int level, const std::string& message)>;
inline constexpr int SettingsWarning = 1;
inline constexpr int SettingsError = 2;

// Kept in one small text file of "key=value" lines.
//
// Every SetInt that changes a value rewrites the file at once (write-through): phone
// systems kill backgrounded apps without warning, so a setting the player changed
// must not wait for a later Save that may never come. Settings change on a tap, not
// per frame, so the cost of a write each time does not matter.
//
// The file is replaced atomically (temporary file beside it, flushed to disk, then
// renamed over it), so a crash leaves either the old file or the new one, never half.
// While another process holds the folder (see FolderLock), or when the file cannot be
// read for a reason other than its content, nothing is written: values set still
// read back, for the life of this object.
class FileSettings final : public StoredSettings {
 public:
  // Reads the file when it exists. A damaged file is moved aside (same name plus
  // ".damaged-<time>"), reported as a warning, and the settings start from defaults.
  explicit FileSettings(std::filesystem::path file, SettingsDiagnostics diagnostics = {});

  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
  void SetInt(const std::string& key, int32_t value) override;
  // Writes again only when an earlier write failed; otherwise everything is on disk.
  void Save() override;

  // A few dozen short lines at most; a longer file is not one the game wrote, and is
  // taken as damaged rather than read into memory and written back whole.
  static constexpr size_t kMaxFileBytes = 64 * 1024;

  const std::filesystem::path& File() const { return _file; }
  // False when changes are kept in memory only (the reason was reported once).
  bool Writes() const { return !_readOnly; }
  static constexpr const char* DamagedLabel = "damaged";

 private:
  void load();
  void writeFile();
  void report(int level, const std::string& message) const;

  std::filesystem::path _file;
  SettingsDiagnostics _diagnostics;
  std::shared_ptr<FolderLock> _lock;
  std::map<std::string, int32_t> _values;
  bool _hasUnsavedChanges = false;
  bool _readOnly = false;
};

}  // namespace Engine
