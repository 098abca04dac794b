#pragma once
// Another process that holds a data folder's lock for as long as this object
// lives, as a second copy of the game would.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/files/folder_lock.h"

namespace TestSupport {

class LockHeldElsewhere {
 public:
  explicit LockHeldElsewhere(const std::filesystem::path& folder) {
    int ready[2], release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
    _pid = ::fork();
    if (_pid == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      const auto lock = Engine::FolderLock::For(folder);
      const char held = lock->MayWrite() ? 'y' : 'n';
      (void)!::write(ready[1], &held, 1);
      char ignored = 0;
      (void)!::read(release[0], &ignored, 1);  // returns when the parent closes its end
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    _release = release[1];
    char held = 'n';
    _held = ::read(ready[0], &held, 1) == 1 && held == 'y';
    ::close(ready[0]);
  }
  ~LockHeldElsewhere() {
    if (_release >= 0) ::close(_release);
    if (_pid > 0) ::waitpid(_pid, nullptr, 0);
  }
  LockHeldElsewhere(const LockHeldElsewhere&) = delete;
  LockHeldElsewhere& operator=(const LockHeldElsewhere&) = delete;

  // The other process really got the lock; tests assert this first.
  bool Held() const { return _held; }

 private:
  pid_t _pid = -1;
  int _release = -1;
  bool _held = false;
};

}  // namespace TestSupport
