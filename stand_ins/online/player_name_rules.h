#pragma once
// The names a player may take on the score server's boards, one rule for the game that
// picks a name and the server that checks it: 3 to 16 characters of ASCII letters,
// digits, spaces, '-' and '_', starting and ending with a letter or digit, no two
// spaces together.
#include <string>

#include "engine/core/result.h"

namespace Sdk {

// Done when the name may be used, else the sentence saying why not.
Engine::Status CheckPlayerName(const std::string& name);

}  // namespace Sdk
