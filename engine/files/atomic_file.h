#pragma once
// Replacing a whole file so that a crash or power loss at any moment leaves either
// the old contents or the new ones, never a mix, even with two writers at once.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/result.h"

namespace Engine {

// Writes contents to a new temporary file beside path (a name no other write uses,
// so two writers at once never share one), flushes it to the disk, renames it over
// path and flushes the directory entry. Creates missing parent directories. On
// failure, one sentence naming the file and the reason; path is then unchanged.
Status WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

// The sentence to say when a symbolic link stands at path: WriteFileAtomically replaces
// the link itself (what it points to is never written), which whoever put it there
// should hear of. Empty when there is no link.
std::string LinkInPlaceNotice(const std::filesystem::path& path);

// Whether name is one of the temporary files WriteFileAtomically makes for path.
bool IsTemporaryFileFor(const std::filesystem::path& path, const std::filesystem::path& name);

// Removes the temporary files a crash left beside path. Only for a process that
// knows no other write to path is under way (it holds the folder's lock).
void RemoveLeftoverTemporaries(const std::filesystem::path& path);

}  // namespace Engine
