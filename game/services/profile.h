#pragma once
// The persisted player profile. Every field can be null in a file written by
// another program, so the lists and strings are nullable here too and a file
// read and written back keeps them as they were.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/data/number_data.h"

namespace Vesk {

// One saved board. Declared outside Profile (and named inside it as
// Profile::SaveData) because clang cannot default-construct a nested class
// with member initializers while the enclosing class is still incomplete.
struct ProfileSaveData {
  // Null entries are possible in a foreign file; the game skips them.
  std::optional<std::vector<std::optional<::Data::NumberData>>> Numbers =
      std::vector<std::optional<::Data::NumberData>>{};
  float GridPosX = 0;
  float GridPosY = 0;
  int32_t Score = 0;
  bool operator==(const ProfileSaveData&) const = default;
};

struct Profile {
  using SaveData = ProfileSaveData;

  int32_t BestScore = 0;
  int32_t Ruby = 0;
  std::optional<std::vector<std::optional<std::string>>> Themes = std::vector<std::optional<std::string>>{};
  std::optional<std::string> CurrentTheme;
  bool HasSaved = false;
  std::optional<SaveData> SavedData;

  bool operator==(const Profile&) const = default;
};

}  // namespace Vesk
