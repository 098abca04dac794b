#pragma once
// Reading a float from text as std::from_chars does (no locale, no leading sign
// or space, out of range reported). The browser toolchain's library has only the
// integer overloads, so it gets the portable reader below.
#include <charconv>

namespace Utils {

// The same rules on top of strtof; always built so that it is tested everywhere.
std::from_chars_result PortableFloatFromChars(const char* first, const char* last, float& out);

inline std::from_chars_result FloatFromChars(const char* first, const char* last, float& out) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, out);
#else
  return PortableFloatFromChars(first, last, out);
#endif
}

}  // namespace Utils
