#include "stand_ins/remote_config/remote_values.h"

#include <nlohmann/json.hpp>

#include "stand_ins/support/json_text.h"

namespace Sdk {

std::string ParseRemoteValues(std::string_view document, RemoteValues& values) {
  const Engine::Result<nlohmann::json> parsed = ParseBoundedJson(document, kMaxRemoteDocumentBytes);
  if (!parsed) return parsed.Error();
  if (!parsed.Value().is_object()) return "is not a JSON object of named values";
  RemoteValues read;
  for (const auto& [key, value] : parsed.Value().items())
    read[key] = value.is_string() ? value.get<std::string>() : value.dump();
  values = std::move(read);
  return {};
}

}  // namespace Sdk
