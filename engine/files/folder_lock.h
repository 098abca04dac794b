#pragma once
// One process at a time writes into a data folder. The first process to use a
// folder takes its lock and keeps it while it runs; another process (a second
// window, the runner) finds it taken, reads what is there and writes nothing,
// so the two never undo or damage each other's files. The lock is the system's
// own on "<folder>/.lock" and ends with its process, a crash included.
#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

class FolderLock {
 public:
  // The lock on folder for this process, taken (and the folder created) at the
  // first call and shared by every caller while any of them keeps it. Never waits.
  static std::shared_ptr<FolderLock> For(const std::filesystem::path& folder);

  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // False when another process holds the folder, and when the folder cannot be
  // locked at all (".lock" is a folder or a link, the folder is read-only): a copy
  // that cannot tell whether another one writes there must not write either. A
  // folder that cannot even be made is let through: every write there fails alike.
  bool MayWrite() const { return _mayWrite; }
  // The sentence that says this process runs without saving, the first time it is
  // asked for; empty afterwards and when writing is allowed, so it is said once.
  std::string TakeNotice();
  // The same, short enough for the screen; empty when writing is allowed.
  std::string ScreenNotice() const;

  static constexpr const char* LockFileName = ".lock";

 private:
  explicit FolderLock(std::filesystem::path folder);

  std::filesystem::path _folder;
  int _fd = -1;
  bool _mayWrite = true;
  std::string _cannotLock;  // why the lock could not be taken at all, when so
  bool _noticeGiven = false;
};

}  // namespace Engine
