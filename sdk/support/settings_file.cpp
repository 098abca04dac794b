/*
 * Reads a small JSON settings file and tells a missing one, which is no problem, from one that
 * cannot be used.
 */
#include "sdk/support/settings_file.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/platform/whole_file.h"

namespace Sdk {
namespace {
// A settings file is a handful of values; anything bigger is not one.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;
}  // namespace

// The object is assigned only after a successful parse, so values the caller put there survive a
// missing or broken file. An empty result alone does not mean a file was read; present tells that.
std::string ReadSettingsFile(const std::filesystem::path& file, nlohmann::json& object, bool& present) {
  std::error_code code;
  present = std::filesystem::exists(file, code);
  if (!present) return {};
  const std::uintmax_t size = std::filesystem::file_size(file, code);
  if (code) return code.message();
  if (size > kMaxFileBytes) return "is too big for a settings file";
  const std::optional<std::string> text = Engine::ReadWholeFile(file);
  if (!text) return "cannot be opened";
  nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
  if (parsed.is_discarded()) return "is not valid JSON";
  object = std::move(parsed);
  return {};
}

}  // namespace Sdk
