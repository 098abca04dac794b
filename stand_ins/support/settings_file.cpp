#include "stand_ins/support/settings_file.h"

#include <nlohmann/json.hpp>

#include "engine/platform/regular_file.h"
#include "stand_ins/support/json_text.h"

namespace Sdk {
namespace {
// A settings file is a handful of values; anything bigger is not one.
constexpr size_t kMaxFileBytes = 64 * 1024;
}  // namespace

std::string ReadSettingsFile(const std::filesystem::path& file, nlohmann::json& object, bool& present) {
  using Kind = Engine::RegularFileRead::Kind;
  Engine::RegularFileRead read = Engine::ReadRegularFile(file, kMaxFileBytes);
  present = read.Result != Kind::Missing && read.Result != Kind::NoFolder;
  if (!present) return {};
  if (read.Result == Kind::TooBig) return "is too big for a settings file";
  if (!read.Ok()) return "cannot be opened (" + read.Reason + ")";
  return ParseBoundedJson(read.Bytes, kMaxFileBytes, object);
}

}  // namespace Sdk
