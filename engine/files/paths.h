#pragma once
// Where an application keeps its files: a persistent data directory kept across runs
// and updates, and a temporary cache directory the system may empty. The application
// names itself once with Paths::Configure; nothing here knows which application it is.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/result.h"

namespace Engine {

// The parts of the process environment that decide the default directories.
struct PathEnvironment {
  std::string Home;          // $HOME, or the account's home directory
  std::string XdgDataHome;   // $XDG_DATA_HOME
  std::string XdgCacheHome;  // $XDG_CACHE_HOME
  std::string TempDir;       // $TMPDIR
  unsigned UserId = 0;

  static PathEnvironment FromProcess();
};

struct PathOptions {
  std::string AppName;
  // Given on the command line (the headless runner's --data-dir); a relative one is
  // taken from the working directory at Configure time.
  std::optional<std::filesystem::path> DataDirOverride;
  std::optional<std::filesystem::path> CacheDirOverride;
};

// The desktop rules, following the XDG base-directory convention:
// data:  override, else $XDG_DATA_HOME/<app>, else <home>/.local/share/<app>;
// cache: override, else $XDG_CACHE_HOME/<app>, else <temp dir>/<app>-<uid>.
// Relative XDG values are ignored, as the convention asks. Results carry no trailing
// separator, so a file name is appended with exactly one "/".
std::filesystem::path ResolvePersistentDataDir(const PathOptions& options, const PathEnvironment& environment);
std::filesystem::path ResolveTemporaryCacheDir(const PathOptions& options, const PathEnvironment& environment);

// Creates directory and its parents when missing. On failure, one sentence naming the
// directory and the reason.
Status EnsureDirectory(const std::filesystem::path& directory);

class Paths {
 public:
  // Resolves both directories from the options and the process environment. Call once
  // at start-up, before anything asks for a path; calling again (tests) re-resolves.
  static void Configure(const PathOptions& options);
  static bool IsConfigured() { return _configured; }
  // Back to unset (tests).
  static void Reset();

  // As plain strings, because callers join file names onto them. Asking before
  // Configure is a fault of the program: it stops with a message on stderr rather
  // than guess a folder, which would be the player's real one.
  static const std::string& PersistentDataPath();
  static const std::string& TemporaryCachePath();

  // Create the directory on first need; see EnsureDirectory for the result.
  static Status EnsurePersistentDataDir() { return EnsureDirectory(PersistentDataPath()); }
  static Status EnsureTemporaryCacheDir() { return EnsureDirectory(TemporaryCachePath()); }

 private:
  static inline bool _configured = false;
  static inline std::string _persistentDataPath;
  static inline std::string _temporaryCachePath;
};

}  // namespace Engine
