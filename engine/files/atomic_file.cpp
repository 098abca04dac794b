/*
 * Replaces a file by filling a temporary beside it and renaming that over the target, a single
 * step for anyone who opens the path. WriteFileAtomically sets the order: folders, temporary,
 * write, fsync, close, rename, folder flush. A failure between creating the temporary and renaming
 * it removes the temporary and reports the first reason. createTemporary and IsTemporaryFileFor
 * must agree on the name pattern, since RemoveLeftoverTemporaries deletes by it.
 */
#include "engine/files/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace Engine {
namespace {

constexpr std::string_view TemporaryMark = ".tmp";

Status failure(const std::filesystem::path& path, const std::string& reason) {
  return Status::Failure("Cannot write " + path.string() + ": " + reason + ".");
}

std::string lastError() { return std::strerror(errno); }

// write may take less than it is given: if 4096 of 10000 bytes go out, the view shrinks to the
// other 5904 and the loop goes on. On false, errno still holds the cause for lastError.
bool writeAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    ssize_t written = ::write(fd, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    contents.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Without this the rename itself may be lost on power failure on some file systems;
// failing here is not worth reporting because the data is already in place.
void flushDirectory(const std::filesystem::path& directory) {
  int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// "<path>.tmp-<process>-<count>", created exclusively: another process has another
// id and this one counts up, and a name left by a crash is skipped, never reused.
int createTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
  // Atomic, so two threads writing at once draw different numbers.
  static std::atomic<unsigned long> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = path;
    temporary += std::string(TemporaryMark) + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // Only a taken name leads to the next number; another error, such as a missing permission,
    // would repeat and is returned at once.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

std::string LinkInPlaceNotice(const std::filesystem::path& path) {
  std::error_code error;
  // symlink_status examines the link itself, where status would follow it. A path that cannot be
  // examined counts as no link.
  if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return {};
  return path.string() + " is a symbolic link, which the game does not write through: its own file replaces the " +
         "link, and what the link points to is left as it is.";
}

// For "save.txt" both "save.txt.tmp" and "save.txt.tmp-812-0" match, while "save.txt.tmpx" does
// not. Only the last parts of the two paths are compared, not their folders.
bool IsTemporaryFileFor(const std::filesystem::path& path, const std::filesystem::path& name) {
  const std::string prefix = path.filename().string() + std::string(TemporaryMark);
  const std::string candidate = name.filename().string();
  // The bare ".tmp" is the name earlier versions used for every write.
  return candidate.rfind(prefix, 0) == 0 && (candidate.size() == prefix.size() || candidate[prefix.size()] == '-');
}

void RemoveLeftoverTemporaries(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path directory = path.parent_path().empty() ? "." : path.parent_path();
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    if (IsTemporaryFileFor(path, it->path()) && it->is_regular_file(ignored))
      std::filesystem::remove(it->path(), ignored);
  }
}

Status WriteFileAtomically(const std::filesystem::path& path, std::string_view contents) {
  std::filesystem::path directory = path.parent_path();
  if (!directory.empty()) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) return failure(path, "cannot create its folder (" + error.message() + ")");
  }

  std::filesystem::path temporary;
  int fd = createTemporary(path, temporary);
  if (fd < 0) return failure(path, lastError());
  // The data must be on the disk before the rename; otherwise a power loss could leave the new
  // name on a file with missing contents.
  bool ok = writeAll(fd, contents) && ::fsync(fd) == 0;
  // Read before close, which may overwrite errno.
  std::string reason = ok ? "" : lastError();
  // close runs after a failed write too, so the descriptor is released either way; its own error
  // counts only when nothing failed earlier.
  if (::close(fd) != 0 && ok) {
    ok = false;
    reason = lastError();
  }
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    reason = lastError();
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return failure(path, reason);
  }
  flushDirectory(directory);
  return Done{};
}

}  // namespace Engine
