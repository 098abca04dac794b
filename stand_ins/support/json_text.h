#pragma once
// Bounds on a JSON text from outside (the network, the data folder, a request) before it
// is parsed: the parser, the printer and the destructor of a document all recurse once
// per level, so a text nested a hundred thousand deep would overflow the stack.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/result.h"

namespace Sdk {

// Deeper than any document the game reads or writes.
inline constexpr size_t kMaxJsonDepth = 64;

// Done when text is at most maxBytes long and nests at most kMaxJsonDepth lists and
// objects; otherwise fails with a phrase such as "is nested more than 64 levels deep".
// Looks only at brackets outside strings: whether the text is valid JSON is the
// parser's to say.
Engine::Status CheckJsonBounds(std::string_view text, size_t maxBytes);

// CheckJsonBounds, then parses without exceptions: the document, or a phrase (the
// bound passed, or "is not valid JSON").
Engine::Result<nlohmann::json> ParseBoundedJson(std::string_view text, size_t maxBytes);

}  // namespace Sdk
