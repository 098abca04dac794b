#pragma once
// Joining one-sentence messages: an inner sentence that follows a colon or a semicolon
// ("The profile was not saved: " + LowerFirst(reason)).
#include <string>

namespace Engine {

// Lower-cases the first letter (ASCII), so "Cannot write x." reads on after a colon.
std::string LowerFirst(std::string sentence);

// Drops one final period, so the sentence can be continued ("...; a new profile is used.").
std::string WithoutFinalPeriod(std::string sentence);

}  // namespace Engine
