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

struct Profile {
  struct SaveData {
    // Null entries are possible in a foreign file; the game skips them.
    std::optional<std::vector<std::optional<Data::NumberData>>> Numbers =
        std::vector<std::optional<Data::NumberData>>{};
    float GridPosX = 0;
    float GridPosY = 0;
    int32_t Score = 0;
    bool operator==(const SaveData&) const = default;
  };

  int32_t BestScore = 0;
  int32_t Ruby = 0;
  std::optional<std::vector<std::optional<std::string>>> Themes =
      std::vector<std::optional<std::string>>{};
  std::optional<std::string> CurrentTheme;
  bool HasSaved = false;
  std::optional<SaveData> SavedData;

  bool operator==(const Profile&) const = default;
};

}  // namespace Vesk
