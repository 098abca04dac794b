/*
 * Renames an unusable file to a free name beside it, built from its own name and the UTC time, so
 * its contents are kept.
 */
#include "sdk/support/damaged_file.h"

#include <chrono>
#include <ctime>
#include <system_error>

namespace Sdk {
namespace {

std::string Timestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

}  // namespace

std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error) {
  const std::string base = file.string() + ".corrupt-" + Timestamp();
  std::filesystem::path aside = base;
  std::error_code code;
  // Moves within the same second share a timestamp, so the second gets "-2" and the third "-3".
  for (int n = 2; std::filesystem::exists(aside, code); ++n) aside = base + "-" + std::to_string(n);
  std::filesystem::rename(file, aside, code);
  if (code) {
    error = code.message();
    return {};
  }
  return aside;
}

}  // namespace Sdk
