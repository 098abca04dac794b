#pragma once
// Moving a damaged file out of the way while keeping it for a person to look at:
// each damaged copy gets its own name, so a later damage never overwrites an
// earlier one.
#include <filesystem>
#include <string>

#include "engine/core/result.h"

namespace Engine {

// Renames file to "<file>.<label>-<UTC time as YYYYMMDD-HHMMSS>", adding "-2",
// "-3" ... when that name is taken. Gives where the file now is, or why it
// could not be moved (the system's own words).
Result<std::filesystem::path> MoveAside(const std::filesystem::path& file, const std::string& label);

}  // namespace Engine
