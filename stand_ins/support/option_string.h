#pragma once
// Settings given as one short text, as on a command line: "fill=0.5,latency=2".
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/result.h"

namespace Sdk {

using OptionPairs = std::vector<std::pair<std::string, std::string>>;

// Splits "key=value,key=value" (spaces around either side ignored; an empty text is
// no pairs), or one sentence saying which item is not of that form.
Engine::Result<OptionPairs> ParseOptionString(std::string_view text);

// A finite decimal number and nothing else; false otherwise.
bool ParseNumber(std::string_view text, double& out);

}  // namespace Sdk
