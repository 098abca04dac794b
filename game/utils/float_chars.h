#pragma once
// Reading a float from text as std::from_chars does (no locale, no leading sign
// or space, out of range reported). The browser toolchain's library has only the
// integer overloads, so it gets the portable reader below.
#include <charconv>

namespace Utils {

std::from_chars_result FloatFromChars(const char* first, const char* last, float& out);

// The same rules on top of strtof; always built so that it is tested everywhere.
std::from_chars_result PortableFloatFromChars(const char* first, const char* last, float& out);

}  // namespace Utils
