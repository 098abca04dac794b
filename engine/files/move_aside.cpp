#include "engine/files/move_aside.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "engine/files/utc_text.h"

namespace Engine {
namespace {

std::string timestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  return UtcText(static_cast<int64_t>(now), UtcLayout::CompactStamp);
}

}  // namespace

Result<std::filesystem::path> MoveAside(const std::filesystem::path& file, const std::string& label) {
  const std::string base = file.string() + "." + label + "-" + timestamp();
  std::filesystem::path candidate = base;
  std::error_code error;
  // exists() is false on an error too, so a folder that cannot be listed ends the search.
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(candidate, error)); ++n) {
    candidate = base + "-" + std::to_string(n);
  }
  std::filesystem::rename(file, candidate, error);
  if (error) return Result<std::filesystem::path>::Failure(error.message());
  return candidate;
}

}  // namespace Engine
