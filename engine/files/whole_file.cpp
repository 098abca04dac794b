/*
 * Copies whole files between memory and disk through C streams in binary mode. Reading leaves its
 * stream to File, which closes it on every return; Write closes by hand, because the result of
 * fclose decides success. Both public writers are Write with a different mode.
 */
#include "engine/files/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace Engine {
namespace {

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

// errno's reason, read right after the call that failed.
Status CannotWrite(const std::filesystem::path& path, int reason) {
  return Status::Failure("Cannot write " + path.string() + ": " + std::strerror(reason) + ".");
}

Status Write(const std::filesystem::path& path, const char* mode, std::string_view contents) {
  std::FILE* file = std::fopen(path.c_str(), mode);
  if (!file) return CannotWrite(path, errno);
  const bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
  // Saved now, since fclose may overwrite errno.
  const int writeReason = errno;
  // Closing flushes: a full disk shows here.
  const bool closed = std::fclose(file) == 0;
  if (!written) return CannotWrite(path, writeReason);
  if (!closed) return CannotWrite(path, errno);
  return Done{};
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  std::string bytes;
  char buffer[16384];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) bytes.append(buffer, n);
  // fread returns 0 both at the end and on an error; only this check tells them apart, so a
  // partial read is never returned as the whole.
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

// Mode "wb" empties the file on opening, so a later failure has already lost the old contents.
Status WriteWholeFile(const std::filesystem::path& path, std::string_view contents) {
  return Write(path, "wb", contents);
}

Status AppendToFile(const std::filesystem::path& path, std::string_view text) { return Write(path, "ab", text); }

}  // namespace Engine
