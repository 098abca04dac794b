#pragma once
// Moving a damaged file out of the way while keeping it for a person to look at:
// each damaged copy gets its own name, so a later damage never overwrites an
// earlier one.
#include <filesystem>
#include <string>

namespace Engine {

struct MovedAside {
  std::filesystem::path To;  // where the file now is; empty on failure
  std::string Error;         // why it could not be moved; empty on success
};

// Renames file to "<file>.<label>-<UTC time as YYYYMMDD-HHMMSS>", adding "-2",
// "-3" ... when that name is taken.
MovedAside MoveAside(const std::filesystem::path& file, const std::string& label);

}  // namespace Engine
