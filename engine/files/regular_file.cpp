/*
 * Reads a file, or just its end, through a POSIX descriptor. Both public functions let openRegular
 * open and check the path, give the descriptor to an OpenFile, and collect the bytes with
 * readUpTo. The measured size picks the first buffer and refuses or skips early, but the bound is
 * checked again on the bytes that really arrived. System failures become a RegularFileRead built
 * from errno, so that step must directly follow the failing call.
 */
#include "engine/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Engine {
namespace {

using Kind = RegularFileRead::Kind;

RegularFileRead failure(Kind kind, std::string reason) {
  RegularFileRead read;
  read.Result = kind;
  read.Reason = std::move(reason);
  return read;
}

RegularFileRead failureFromErrno() {
  // Copied first, because building the strings below may change errno.
  const int error = errno;
  if (error == ENOENT) return failure(Kind::Missing, "it does not exist");
  if (error == ENOTDIR) return failure(Kind::NoFolder, std::strerror(error));
  if (error == EACCES || error == EPERM) return failure(Kind::NotAllowed, std::strerror(error));
  return failure(Kind::Failed, std::strerror(error));
}

RegularFileRead readFailure() {
  RegularFileRead read = failureFromErrno();
  read.Opened = true;
  return read;
}

// Owns the descriptor, so each return path closes it; -1 is accepted and left alone.
class OpenFile {
 public:
  explicit OpenFile(int fd) : _fd(fd) {}
  ~OpenFile() {
    if (_fd >= 0) ::close(_fd);
  }
  // A copy would close the same descriptor twice.
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int Fd() const { return _fd; }

 private:
  int _fd;
};

// Opens path without blocking (a FIFO would otherwise wait for a writer) and checks on
// the open file that it is a regular one; size is then its size.
RegularFileRead openRegular(const std::filesystem::path& path, int& fd, off_t& size) {
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return failureFromErrno();
  struct stat info {};
  if (::fstat(fd, &info) != 0) return failureFromErrno();
  if (S_ISDIR(info.st_mode)) return failure(Kind::Folder, "it is a folder");
  if (!S_ISREG(info.st_mode)) return failure(Kind::NotRegular, "it is not a regular file");
  size = info.st_size;
  RegularFileRead read;
  read.Result = Kind::Read;
  return read;
}

// Reads until the end or until limit bytes are in; false on an error (errno says which).
bool readUpTo(int fd, size_t limit, size_t sizeHint, std::string& bytes) {
  // The spare byte lets the read that finds the end fit without growing: a 10-byte file gets 11
  // bytes, the first read fills 10 and the next returns 0. It also keeps the size above 0, so
  // doubling works.
  bytes.resize(std::min(sizeHint, limit) + 1);
  size_t filled = 0;
  // Going one byte past limit lets the caller see that the file holds more.
  while (filled < limit + 1) {
    if (filled == bytes.size()) bytes.resize(std::min(bytes.size() * 2, limit + 1));
    const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    // A signal interrupted the call before any byte came, so it is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    filled += static_cast<size_t>(n);
  }
  bytes.resize(filled);
  return true;
}

}  // namespace

RegularFileRead ReadRegularFile(const std::filesystem::path& path, size_t maxBytes) {
  int fd = -1;
  off_t size = 0;
  RegularFileRead read = openRegular(path, fd, size);
  // Built before the result is checked, so that a refused folder or device is closed too.
  const OpenFile file(fd);
  if (!read.Ok()) return read;
  if (static_cast<uintmax_t>(size) > maxBytes)
    return failure(Kind::TooBig, "it is larger than " + std::to_string(maxBytes) + " bytes");
  if (!readUpTo(fd, maxBytes, static_cast<size_t>(size), read.Bytes)) return readFailure();
  // The file may have grown since it was measured.
  if (read.Bytes.size() > maxBytes)
    return failure(Kind::TooBig, "it is larger than " + std::to_string(maxBytes) + " bytes");
  return read;
}

RegularFileRead ReadFileTail(const std::filesystem::path& path, size_t maxBytes, bool& cut) {
  cut = false;
  int fd = -1;
  off_t size = 0;
  RegularFileRead read = openRegular(path, fd, size);
  const OpenFile file(fd);
  if (!read.Ok()) return read;
  if (static_cast<uintmax_t>(size) > maxBytes) {
    cut = true;
    // With 1000 bytes and a bound of 300, reading starts at 700.
    if (::lseek(fd, size - static_cast<off_t>(maxBytes), SEEK_SET) < 0) return readFailure();
  }
  if (!readUpTo(fd, maxBytes, std::min(static_cast<size_t>(size), maxBytes), read.Bytes)) return readFailure();
  if (read.Bytes.size() > maxBytes) {
    cut = true;
    read.Bytes.resize(maxBytes);  // grown since: the part measured is enough
  }
  return read;
}

}  // namespace Engine
