/*
 * Scans a text once for size and bracket depth, with a counter instead of recursion, and lets the
 * parser see it only when both bounds hold.
 */
#include "stand_ins/support/json_text.h"

#include <nlohmann/json.hpp>

namespace Sdk {

Engine::Status CheckJsonBounds(std::string_view text, size_t maxBytes) {
  if (text.size() > maxBytes) return Engine::Status::Failure("is longer than " + std::to_string(maxBytes) + " bytes");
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
      // The check follows the increment: the 64th open bracket passes and the 65th fails.
      if (++depth > kMaxJsonDepth)
        return Engine::Status::Failure("is nested more than " + std::to_string(kMaxJsonDepth) + " levels deep");
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Reached only with depth above zero, so a stray closer cannot wrap the unsigned count.
      --depth;
    }
  }
  return Engine::Done{};
}

Engine::Result<nlohmann::json> ParseBoundedJson(std::string_view text, size_t maxBytes) {
  if (const Engine::Status bounded = CheckJsonBounds(text, maxBytes); !bounded)
    return Engine::Result<nlohmann::json>::Failure(bounded.Error());
  // No callback, and false turns exceptions off: bad syntax comes back as a discarded value.
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return Engine::Result<nlohmann::json>::Failure("is not valid JSON");
  return parsed;
}

}  // namespace Sdk
