#pragma once
// What a stand-in does with a file of its own that it cannot read: keep it for a person
// to look at, under a name nothing will overwrite, and start afresh.
#include <filesystem>
#include <string>

namespace Sdk {

// Renames file to "<name>.corrupt-<UTC time>" (with "-2", "-3" ... when taken). Returns
// the new path, or an empty path when the rename failed (error then says why).
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error);

}  // namespace Sdk
