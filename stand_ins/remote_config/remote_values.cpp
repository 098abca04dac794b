/*
 * Checks that the answer is a JSON object within the size bound and flattens it into a map from
 * name to text.
 */
#include "stand_ins/remote_config/remote_values.h"

#include <nlohmann/json.hpp>

#include "stand_ins/support/json_text.h"

namespace Sdk {

Engine::Result<RemoteValues> ParseRemoteValues(std::string_view document) {
  const Engine::Result<nlohmann::json> parsed = ParseBoundedJson(document, kMaxRemoteDocumentBytes);
  if (!parsed) return Engine::Result<RemoteValues>::Failure(parsed.Error());
  if (!parsed.Value().is_object()) return Engine::Result<RemoteValues>::Failure("is not a JSON object of named values");
  RemoteValues read;
  // "5" and 5 both read as 5: dump() on a string would keep its quotes.
  for (const auto& [key, value] : parsed.Value().items())
    read[key] = value.is_string() ? value.get<std::string>() : value.dump();
  return read;
}

}  // namespace Sdk
