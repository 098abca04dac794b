#pragma once
// Storage that keeps nothing beyond the process: settings in memory and no
// folders. For tests and runs that must leave nothing behind.
#include <string>

#include "engine/backend/storage.h"
#include "engine/files/stored_settings.h"

namespace Engine {

class MemoryStorage final : public Storage {
 public:
  const std::string& PersistentDataPath() const override { return _noFolder; }
  const std::string& TemporaryCachePath() const override { return _noFolder; }
  StoredSettings& Settings() override { return _settings; }
  void Flush() override { ++_flushes; }

  int FlushCount() const { return _flushes; }

 private:
  std::string _noFolder;
  InMemorySettings _settings;
  int _flushes = 0;
};

}  // namespace Engine
