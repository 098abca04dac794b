/*
 * Takes a settings file through reading, parsing and applying; the first stage to fail ends it
 * with a sentence that opens with one shared prefix.
 */
#include "stand_ins/support/settings_file.h"

#include <nlohmann/json.hpp>

#include "engine/core/sentence.h"
#include "engine/files/regular_file.h"
#include "stand_ins/support/json_text.h"

namespace Sdk {
namespace {
// A settings file is a handful of values; anything bigger is not one.
constexpr size_t kMaxFileBytes = 64 * 1024;
}  // namespace

Engine::Status ApplySettingsFile(const std::filesystem::path& file, std::string_view kind,
                                 const std::function<Engine::Status(const nlohmann::json&)>& apply) {
  using Kind = Engine::RegularFileRead::Kind;
  Engine::RegularFileRead read = Engine::ReadRegularFile(file, kMaxFileBytes);
  // A missing folder counts like a missing file: apply is not called and the caller's values
  // stand.
  if (read.Result == Kind::Missing || read.Result == Kind::NoFolder) return Engine::Done{};
  const std::string prefix = "The " + std::string(kind) + " settings in " + file.string() + " were not used: ";
  // Tested ahead of Ok(), so that a big file gets its own sentence and not the one about opening.
  if (read.Result == Kind::TooBig) return Engine::Status::Failure(prefix + "the file is too big for a settings file.");
  if (!read.Ok()) return Engine::Status::Failure(prefix + "the file cannot be opened (" + read.Reason + ").");
  const Engine::Result<nlohmann::json> object = ParseBoundedJson(read.Bytes, kMaxFileBytes);
  // The parser's error is a phrase without a subject, such as "is not valid JSON", so "the file"
  // goes before it.
  if (!object) return Engine::Status::Failure(prefix + "the file " + object.Error() + ".");
  if (const Engine::Status applied = apply(object.Value()); !applied)
    return Engine::Status::Failure(prefix + Engine::LowerFirst(applied.Error()));
  return Engine::Done{};
}

}  // namespace Sdk
