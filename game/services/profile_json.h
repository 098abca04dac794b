#pragma once
// The profile as one line of JSON, the form the save tool prints and reads:
// keys always present and in record order, no spaces, floats as .NET prints
// them ("R" format, with -0 kept and NaN and infinities as quoted strings).
//
// The text is read by a small reader of our own, not nlohmann's, for what the
// save tool needs and nlohmann cannot give: every message names the byte of the
// value it concerns (nlohmann keeps no position for a value once parsed), a key
// given twice is refused instead of the last one silently winning, and a float
// is converted once from its own digits (through a double it could round twice
// and miss the float the tool printed).
#include <string>
#include <string_view>

#include "game/services/profile.h"
#include "nrbf/result.h"

namespace Vesk {

std::string ProfileToJson(const Profile& profile);

// The inverse. Missing keys take a new profile's values; unknown keys, wrong
// types and out-of-range numbers are errors, each one sentence.
Nrbf::Result<Profile> ProfileFromJson(std::string_view json);

// A float as its JSON token: .NET's round-trip text (7 significant digits
// when they read back exactly, else 9), "-0" for negative zero, and
// "\"NaN\"", "\"Infinity\"", "\"-Infinity\"".
std::string SingleToJson(float value);

}  // namespace Vesk
