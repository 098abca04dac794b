#pragma once
// Replacing a whole file so that a crash or power loss at any moment leaves either
// the old contents or the new ones, never a mix.
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Writes contents to a temporary file beside path, flushes it to the disk, renames it
// over path and flushes the directory entry. Creates missing parent directories.
// Returns an empty string on success, otherwise one sentence naming the file and the
// reason; path is then unchanged.
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

// The temporary file WriteFileAtomically uses for path; left behind only by a crash,
// and overwritten by the next write.
std::filesystem::path TemporaryFileFor(const std::filesystem::path& path);

}  // namespace Engine
