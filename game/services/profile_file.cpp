#include "game/services/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

#include "engine/platform/atomic_file.h"
#include "game/services/profile_codec.h"
#include "nrbf/wire.h"

namespace Vesk {
namespace {

using Outcome = ProfileFileRead::Outcome;

std::string Describe(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

ProfileFileRead Failure(Outcome outcome, std::string error) {
  ProfileFileRead read;
  read.Result = outcome;
  read.Error = std::move(error);
  return read;
}

std::string LowerFirst(std::string sentence) {
  if (!sentence.empty()) sentence[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(sentence[0])));
  return sentence;
}

class OpenFile {
 public:
  explicit OpenFile(int fd) : _fd(fd) {}
  ~OpenFile() {
    if (_fd >= 0) ::close(_fd);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int Fd() const { return _fd; }

 private:
  int _fd;
};

// Reads at most limit + 1 bytes, so a file larger than the limit is known to
// be without reading it all. False on a read error (errno says which).
bool ReadUpTo(int fd, size_t limit, size_t sizeHint, std::vector<uint8_t>& bytes) {
  bytes.resize(std::min(sizeHint, limit) + 1);
  size_t filled = 0;
  while (filled <= limit) {
    if (filled == bytes.size()) bytes.resize(std::min(bytes.size() * 2, limit + 1));
    const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    filled += static_cast<size_t>(n);
  }
  bytes.resize(filled);
  return true;
}

ProfileFileRead Read(const std::filesystem::path& path) {
  // Non-blocking, so a FIFO put in the save file's place cannot hang the start.
  const OpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.Fd() < 0) {
    if (errno == ENOENT) return Failure(Outcome::Missing, "There is no save file " + Describe(path) + ".");
    return Failure(Outcome::Unreadable,
                   "The save file " + Describe(path) + " cannot be opened (" + std::strerror(errno) + ").");
  }
  struct stat info {};
  if (::fstat(file.Fd(), &info) != 0) {
    return Failure(Outcome::Unreadable,
                   "The save file " + Describe(path) + " cannot be read (" + std::strerror(errno) + ").");
  }
  if (S_ISDIR(info.st_mode)) return Failure(Outcome::Unreadable, "The save file " + Describe(path) + " is a folder.");
  if (!S_ISREG(info.st_mode)) {
    return Failure(Outcome::Unreadable, "The save file " + Describe(path) + " is not a regular file.");
  }
  std::vector<uint8_t> bytes;
  if (!ReadUpTo(file.Fd(), Nrbf::Limits::MaxStreamBytes, static_cast<size_t>(info.st_size), bytes)) {
    return Failure(Outcome::Unreadable,
                   "The save file " + Describe(path) + " cannot be read (" + std::strerror(errno) + ").");
  }
  if (bytes.size() > Nrbf::Limits::MaxStreamBytes) {
    return Failure(Outcome::Damaged, "The save file " + Describe(path) + " is damaged: it is larger than " +
                                         std::to_string(Nrbf::Limits::MaxStreamBytes) + " bytes.");
  }
  auto profile = DecodeProfile(bytes);
  if (!profile) {
    return Failure(Outcome::Damaged, "The save file " + Describe(path) + " is damaged: " + LowerFirst(profile.Error()));
  }
  ProfileFileRead read;
  read.Result = Outcome::Loaded;
  read.Value = profile.Take();
  return read;
}

}  // namespace

ProfileFileRead ReadProfileFile(const std::filesystem::path& path) {
  try {
    return Read(path);
  } catch (const std::bad_alloc&) {
    return Failure(Outcome::Damaged,
                   "The save file " + Describe(path) + " is damaged: loading it needs more memory than there is.");
  } catch (const std::exception& e) {
    return Failure(Outcome::Damaged,
                   "The save file " + Describe(path) + " is damaged: it cannot be loaded (" + e.what() + ").");
  }
}

std::optional<std::string> SaveProfileFile(const std::filesystem::path& path, const Profile& profile) {
  const auto bytes = EncodeProfile(profile);
  if (bytes.size() > Nrbf::Limits::MaxStreamBytes) {
    return "The profile takes " + std::to_string(bytes.size()) + " bytes, more than a save file may hold (" +
           std::to_string(Nrbf::Limits::MaxStreamBytes) + "), so " + Describe(path) + " was left as it was.";
  }
  // Whatever is written must load at the next start, or that start would
  // move a good save aside.
  if (const auto check = DecodeProfile(bytes); !check) {
    std::string reason = LowerFirst(check.Error());
    if (!reason.empty() && reason.back() == '.') reason.pop_back();
    return "The profile would not read back (" + reason + "), so " + Describe(path) + " was left as it was.";
  }
  return WriteFileAtomically(path, bytes);
}

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::string error =
      Engine::WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (error.empty()) return std::nullopt;
  return error;
}

}  // namespace Vesk
