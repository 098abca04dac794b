#pragma once
// A backend's place for what outlives the process: the data and cache folders
// that saves are written into, and the small settings store.
#include <string>

#include "engine/files/stored_settings.h"

namespace Engine {

class Storage {
 public:
  virtual ~Storage() = default;
  // Kept across runs and updates. No trailing separator; empty when the
  // storage keeps no files.
  virtual const std::string& PersistentDataPath() const = 0;
  // May be emptied by the system between runs.
  virtual const std::string& TemporaryCachePath() const = 0;
  virtual StoredSettings& Settings() = 0;
  // Makes everything written so far survive the process. The frame loop calls it
  // when the application is sent to the background and at quit, since a phone may
  // end a backgrounded application without a word.
  virtual void Flush() = 0;
};

}  // namespace Engine
