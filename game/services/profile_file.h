#pragma once
// The save file on disk: read whole and decoded, telling a damaged file apart
// from one that cannot be read at all; written whole and atomically, and only
// when the bytes read back.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/result.h"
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
// with Engine::WriteFileAtomically, so a crash or a full disk leaves the old
// file whole; a profile that could not be read back (too large, a list too
// long) is refused and the old file kept.
Engine::Status SaveProfileFile(const std::filesystem::path& path, const Profile& profile);

}  // namespace Vesk
