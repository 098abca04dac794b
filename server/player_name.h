#pragma once
// A player's chosen name: 3 to 16 characters of ASCII letters, digits, spaces,
// '-' and '_', starting and ending with a letter or digit, no two spaces
// together. Names are unique without regard to case.
#include <optional>
#include <string>

#include "engine/core/result.h"

namespace Server {

// Done when the name may be used, else the sentence saying why not.
Engine::Status CheckPlayerName(const std::string& name);
// The form two names are compared in.
std::string NameKey(const std::string& name);

}  // namespace Server
