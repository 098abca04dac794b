#pragma once
// The remote configuration's document: one JSON object of named values. The game reads
// each value as text, so a value written as a JSON string is taken as its contents and
// any other value (an object, a number) as its JSON text.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/result.h"

namespace Sdk {

using RemoteValues = std::map<std::string, std::string>;

// A document is a few named values; a longer answer is not one.
inline constexpr size_t kMaxRemoteDocumentBytes = 1 << 20;

// A failure is a phrase such as "is not valid JSON" (also for a document longer than
// kMaxRemoteDocumentBytes or nested deeper than kMaxJsonDepth), to follow "the answer".
Engine::Result<RemoteValues> ParseRemoteValues(std::string_view document);

}  // namespace Sdk
