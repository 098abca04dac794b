#pragma once
// The save file on disk: read whole and decoded, telling a damaged file apart
// from one that cannot be read at all; written whole and atomically, and only
// when the bytes read back.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "game/services/profile.h"

namespace Vesk {

struct ProfileFileRead {
  enum class Outcome {
    Loaded,
    Missing,     // no file at that path: a first start
    Unreadable,  // a folder, no permission, an I/O error: nothing to say about the content
    Damaged,     // the bytes are not a profile (too large, cut, edited, hostile)
  };
  Outcome Result = Outcome::Missing;
  Profile Value;      // when Loaded
  std::string Error;  // one sentence naming the file, unless Loaded
};

// Never throws: running out of memory while loading counts as damage, so a
// file that cannot be loaded is never loaded again at every start.
ProfileFileRead ReadProfileFile(const std::filesystem::path& path);

// Encodes the profile, checks that the bytes decode again, and writes them
// with WriteFileAtomically; a profile that could not be read back (too large,
// a list too long) is refused and the old file kept. Returns the error
// sentence on failure.
std::optional<std::string> SaveProfileFile(const std::filesystem::path& path, const Profile& profile);

// Writes bytes to a new file beside `path`, flushes it to the disk and renames
// it over `path`, so a crash or a full disk leaves the old file whole. Returns
// the error sentence on failure.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace Vesk
