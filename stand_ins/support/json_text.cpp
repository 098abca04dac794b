#include "stand_ins/support/json_text.h"

#include <nlohmann/json.hpp>

namespace Sdk {

std::string CheckJsonBounds(std::string_view text, size_t maxBytes) {
  if (text.size() > maxBytes) return "is longer than " + std::to_string(maxBytes) + " bytes";
  size_t depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;  // the escaped character cannot end the string
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return "is nested more than " + std::to_string(kMaxJsonDepth) + " levels deep";
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return {};
}

std::string ParseBoundedJson(std::string_view text, size_t maxBytes, nlohmann::json& document) {
  if (std::string problem = CheckJsonBounds(text, maxBytes); !problem.empty()) return problem;
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return "is not valid JSON";
  document = std::move(parsed);
  return {};
}

}  // namespace Sdk
