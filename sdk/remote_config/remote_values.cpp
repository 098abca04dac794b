/*
 * Flattens a JSON object into a map of text values.
 */
#include "sdk/remote_config/remote_values.h"

#include <nlohmann/json.hpp>

namespace Sdk {

std::string ParseRemoteValues(std::string_view document, RemoteValues& values) {
  // The false argument turns a syntax error into a discarded value instead of an exception.
  const nlohmann::json parsed = nlohmann::json::parse(document, nullptr, false);
  if (parsed.is_discarded()) return "is not valid JSON";
  if (!parsed.is_object()) return "is not a JSON object of named values";
  RemoteValues read;
  for (const auto& [key, value] : parsed.items())
    read[key] = value.is_string() ? value.get<std::string>() : value.dump();
  // Replaces the old map whole, so names absent from the new document disappear.
  values = std::move(read);
  return {};
}

}  // namespace Sdk
