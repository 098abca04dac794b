#pragma once
// The folder in the data folder that holds what the game keeps for its score server:
// the player's token and the runs waiting to be sent. Only its owner may enter it
// (0700), so the token is never readable by another account, not even for the moment
// between a file's writing and its permissions being set.
#include <filesystem>
#include <string>

#include "engine/core/result.h"

namespace Sdk {

inline constexpr const char* kOnlineFolderName = "online";

// Makes the folder (and its parents) when missing and narrows it to its owner.
Engine::Status PrepareOwnerOnlyFolder(const std::filesystem::path& folder);

}  // namespace Sdk
