/*
 * Finds malformed UTF-8 and repairs it. FindInvalidUtf8 decodes each sequence and returns the
 * offset where the first bad one starts. ToValidUtf8 calls it repeatedly on the text that is left,
 * copying the good part before each offset and putting one replacement character in place of the
 * bad sequence.
 */
#include "nrbf/utf8.h"

#include <cstdint>
#include <cstring>

namespace Nrbf {

size_t FindInvalidUtf8(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    // Names and theme ids are ASCII: skip eight such bytes at a time.
    while (n - i >= 8) {
      uint64_t word = 0;
      std::memcpy(&word, s + i, 8);
      if ((word & 0x8080808080808080ull) != 0) break;
      i += 8;
    }
    // The word loop can stop exactly at the end of the text, where s[i] would read past it.
    if (i == n) break;
    const unsigned char lead = s[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    size_t length = 0;
    uint32_t code = 0;
    // The least code point that needs this length: C0 80 decodes to 0, below 0x80, and is refused
    // as overlong.
    uint32_t smallest = 0;
    if ((lead & 0xe0) == 0xc0) {
      length = 2, code = lead & 0x1f, smallest = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
      length = 3, code = lead & 0x0f, smallest = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
      length = 4, code = lead & 0x07, smallest = 0x10000;
    } else {
      return i;
    }
    if (n - i < length) return i;
    for (size_t k = 1; k < length; ++k) {
      const unsigned char c = s[i + k];
      if ((c & 0xc0) != 0x80) return i;
      code = (code << 6) | (c & 0x3f);
    }
    // ED A0 80, for example, decodes to 0xd800 and is refused as a surrogate.
    if (code < smallest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return i;
    i += length;
  }
  return std::string_view::npos;
}

std::string ToValidUtf8(std::string_view text) {
  if (FindInvalidUtf8(text) == std::string_view::npos) return std::string(text);
  std::string out;
  while (!text.empty()) {
    const size_t bad = FindInvalidUtf8(text);
    if (bad == std::string_view::npos) {
      out += text;
      break;
    }
    out += text.substr(0, bad);
    out += "\xef\xbf\xbd";
    // Skip the lead byte and any continuation bytes that belonged to it.
    size_t next = bad + 1;
    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xc0) == 0x80) ++next;
    text.remove_prefix(next);
  }
  return out;
}

}  // namespace Nrbf
