#pragma once
// Whole files read and written in one call, through the C library's streams:
// the C++ streams would bring their locale machinery into every build, the
// browser's included, for what is here a plain copy of bytes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/result.h"

namespace Engine {

// The file's bytes; none when it cannot be opened or read to its end.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Replaces the file's contents (not atomically: see atomic_file.h for that).
// When it cannot be opened, written or closed, one sentence naming the file
// and the reason.
Status WriteWholeFile(const std::filesystem::path& path, std::string_view contents);

// Adds text at the file's end, making the file when it is missing. Fails as
// WriteWholeFile does.
Status AppendToFile(const std::filesystem::path& path, std::string_view text);

}  // namespace Engine
