#include "engine/files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <system_error>

namespace Engine {
namespace {

// One lock per folder and process: the system's locks belong to an open file, so
// a second open in the same process would find the folder taken by itself.
struct Registry {
  std::mutex Mutex;
  std::map<std::string, std::weak_ptr<FolderLock>> Locks;
};

Registry& registry() {
  static Registry r;
  return r;
}

std::string keyFor(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(folder, error);
  return (error ? folder : absolute).lexically_normal().string();
}

}  // namespace

std::shared_ptr<FolderLock> FolderLock::For(const std::filesystem::path& folder) {
  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.Mutex);
  const std::string key = keyFor(folder);
  if (std::shared_ptr<FolderLock> existing = r.Locks[key].lock()) return existing;
  std::erase_if(r.Locks, [](const auto& entry) { return entry.second.expired(); });
  std::shared_ptr<FolderLock> lock(new FolderLock(key));
  r.Locks[key] = lock;
  return lock;
}

FolderLock::FolderLock(std::filesystem::path folder) : _folder(std::move(folder)) {
  std::error_code ignored;
  std::filesystem::create_directories(_folder, ignored);
  // Not through a link: the lock file is made where the folder is, nowhere else.
  _fd = ::open((_folder / LockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (_fd < 0) {
    // No folder to lock (a file in its way): nothing can be written there either, and
    // each write says so.
    if (errno == ENOENT || errno == ENOTDIR) return;
    _mayWrite = false;
    _cannotLock = errno == ELOOP ? "its .lock is a link" : std::strerror(errno);
    return;
  }
  int result = 0;
  do {
    result = ::flock(_fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return;
  _mayWrite = false;
  if (errno != EWOULDBLOCK) _cannotLock = std::strerror(errno);
  ::close(_fd);
  _fd = -1;
}

FolderLock::~FolderLock() {
  if (_fd >= 0) ::close(_fd);  // closing releases the lock
}

std::string FolderLock::TakeNotice() {
  if (_mayWrite || _noticeGiven) return {};
  _noticeGiven = true;
  if (!_cannotLock.empty())
    return "The data folder " + _folder.string() + " cannot be locked (" + _cannotLock +
           "), so this copy of the game saves nothing there: changes to the profile and settings last until it "
           "closes.";
  return "Another copy of the game is using the data folder " + _folder.string() +
         ", so this one saves nothing there: changes to the profile and settings last until it closes.";
}

std::string FolderLock::ScreenNotice() const {
  if (_mayWrite) return {};
  if (!_cannotLock.empty()) return "The data folder cannot be locked: nothing is saved.";
  return "Another copy of the game is open: nothing is saved.";
}

}  // namespace Engine
