#pragma once
// Strict UTF-8: no overlong forms, no encoded surrogates, nothing above
// U+10FFFF. .NET rejects such text in a stream, so the reader does too.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace Nrbf {

// The offset of the first byte that is not valid UTF-8, or npos.
size_t FindInvalidUtf8(std::string_view text);

// True when every byte is below 0x80 (so the text is valid UTF-8), as names
// and theme ids are: a check cheap enough to make before FindInvalidUtf8.
inline bool IsAscii(std::string_view text) {
  const char* p = text.data();
  size_t n = text.size();
  uint64_t high = 0;
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t word = 0;
    std::memcpy(&word, p, 8);
    high |= word;
  }
  for (; n > 0; ++p, --n) high |= static_cast<unsigned char>(*p);
  return (high & 0x8080808080808080ull) == 0;
}

// The text with every invalid sequence replaced by U+FFFD, as .NET does when
// it writes a string that has no UTF-8 form.
std::string ToValidUtf8(std::string_view text);

}  // namespace Nrbf
