/*
 * Decides where the game keeps its data and its cache, and holds both answers for the process.
 * PathEnvironment::FromProcess takes a snapshot of the environment, and the two Resolve functions
 * turn it and the options into paths without reading variables themselves. Paths::Configure joins
 * these steps and must run before either getter, which otherwise ends the process through unset.
 * Resolving creates no folder; EnsureDirectory is the step that does.
 */
#include "engine/files/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace Engine {
namespace {

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string accountHome() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system names no limit; 16384 bytes are used then.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* result = nullptr;
  // A user without an account entry gives return value 0 and a null result, so both are tested.
  // pw_dir points into buffer, and the returned string copies it before buffer goes.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 || !result) return "";
  return result->pw_dir ? result->pw_dir : "";
}

// "/a/b/" and "/a/b" name the same directory; keep one spelling so joins stay clean.
std::filesystem::path withoutTrailingSeparator(std::filesystem::path path) {
  // Normalising works on the text alone and keeps a final slash: "/a/./b/" becomes "/a/b/", then
  // the loop makes it "/a/b". The loop stops at one character so that the root "/" survives.
  std::string text = path.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// A relative --data-dir means relative to where the program was started, not to
// wherever the working directory is later.
std::filesystem::path fromOverride(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return withoutTrailingSeparator(error ? path : absolute);
}

// A relative base counts as unset, since it would move with the working directory. The empty test
// comes first because front() needs a character.
bool isUsableBase(const std::string& value) { return !value.empty() && value.front() == '/'; }

[[noreturn]] void unset(const char* which) {
  std::fprintf(stderr,
               "The %s folder was asked for before start-up set it (Engine::Paths::Configure); stopping rather "
               "than guess, since a guess would be the player's own folder.\n",
               which);
  std::abort();
}

}  // namespace

PathEnvironment PathEnvironment::FromProcess() {
  PathEnvironment environment;
  environment.Home = environmentValue("HOME");
  // The account database is asked only when HOME is unset or empty; a relative HOME stays here and
  // is turned down later by isUsableBase.
  if (environment.Home.empty()) environment.Home = accountHome();
  environment.XdgDataHome = environmentValue("XDG_DATA_HOME");
  environment.XdgCacheHome = environmentValue("XDG_CACHE_HOME");
  environment.TempDir = environmentValue("TMPDIR");
  environment.UserId = ::getuid();
  return environment;
}

// The first usable source wins. With AppName "game", no override and no XDG_DATA_HOME, a HOME of
// /home/u gives /home/u/.local/share/game. The last resort follows the cache folder, its override
// included.
std::filesystem::path ResolvePersistentDataDir(const PathOptions& options, const PathEnvironment& environment) {
  if (options.DataDirOverride) return fromOverride(*options.DataDirOverride);
  if (isUsableBase(environment.XdgDataHome))
    return withoutTrailingSeparator(std::filesystem::path(environment.XdgDataHome) / options.AppName);
  if (isUsableBase(environment.Home))
    return withoutTrailingSeparator(std::filesystem::path(environment.Home) / ".local/share" / options.AppName);
  // No home at all (a bare service account): still somewhere private to this user.
  return ResolveTemporaryCacheDir(options, environment) / "data";
}

std::filesystem::path ResolveTemporaryCacheDir(const PathOptions& options, const PathEnvironment& environment) {
  if (options.CacheDirOverride) return fromOverride(*options.CacheDirOverride);
  if (isUsableBase(environment.XdgCacheHome))
    return withoutTrailingSeparator(std::filesystem::path(environment.XdgCacheHome) / options.AppName);
  // HOME plays no part in the cache's place. The temporary folder may be shared between accounts,
  // so the user id goes into the name: "game" for user 1000 becomes /tmp/game-1000.
  std::string temp = isUsableBase(environment.TempDir) ? environment.TempDir : "/tmp";
  return withoutTrailingSeparator(std::filesystem::path(temp) /
                                  (options.AppName + "-" + std::to_string(environment.UserId)));
}

Status EnsureDirectory(const std::filesystem::path& directory) {
  if (directory.empty()) return Status::Failure("No directory was given to create.");
  std::error_code error;
  if (std::filesystem::is_directory(directory, error)) return Done{};
  // Something exists here that is not a directory; testing for it first gives a clearer message
  // than the system's error would.
  if (std::filesystem::exists(directory, error))
    return Status::Failure("Could not create the directory " + directory.string() +
                           ": a file of that name is in the way.");
  std::filesystem::create_directories(directory, error);
  if (error)
    return Status::Failure("Could not create the directory " + directory.string() + ": " + error.message() + ".");
  return Done{};
}

// The reference leads to the stored string, so a later Configure or Reset changes what its holder
// reads.
const std::string& Paths::PersistentDataPath() {
  if (!_configured) unset("data");
  return _persistentDataPath;
}

const std::string& Paths::TemporaryCachePath() {
  if (!_configured) unset("cache");
  return _temporaryCachePath;
}

void Paths::Reset() {
  _configured = false;
  _persistentDataPath.clear();
  _temporaryCachePath.clear();
}

void Paths::Configure(const PathOptions& options) {
  PathEnvironment environment = PathEnvironment::FromProcess();
  _persistentDataPath = ResolvePersistentDataDir(options, environment).string();
  _temporaryCachePath = ResolveTemporaryCacheDir(options, environment).string();
  // Set last, so an exception while resolving the first time leaves the getters refusing instead
  // of handing out a half-made answer.
  _configured = true;
}

}  // namespace Engine
