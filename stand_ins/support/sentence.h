#pragma once
// Joining one-sentence messages: an inner sentence that follows a colon.
#include <string>

namespace Sdk {

// Lower-cases the first letter, so "Cannot write x." reads on after "Nothing was shared: ".
std::string Lowered(std::string sentence);

}  // namespace Sdk
