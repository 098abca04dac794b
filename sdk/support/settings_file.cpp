/*
 * Checks presence, then size, then opens and parses, leaving at the first failure. The caller's
 * object is assigned only after a successful parse, so a failure keeps what it held.
 */
#include "sdk/support/settings_file.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace Sdk {
namespace {
// A settings file is a handful of values; anything bigger is not one.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;
}  // namespace

std::string ReadSettingsFile(const std::filesystem::path& file, nlohmann::json& object, bool& present) {
  std::error_code code;
  present = std::filesystem::exists(file, code);
  if (!present) return {};
  const std::uintmax_t size = std::filesystem::file_size(file, code);
  if (code) return code.message();
  if (size > kMaxFileBytes) return "is too big for a settings file";
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) return "cannot be opened";
  std::ostringstream text;
  text << in.rdbuf();
  // The false turns exceptions off, so bad JSON comes back as a discarded value that the next line
  // can test.
  nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
  if (parsed.is_discarded()) return "is not valid JSON";
  object = std::move(parsed);
  return {};
}

}  // namespace Sdk
