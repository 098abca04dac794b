/*
 * Turns bytes into lowercase hex text and back, two digits a byte, high half first.
 */
#pragma once
// Small helpers shared by the save-file tests.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

inline std::string ToHex(const std::vector<uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (const uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// Takes lowercase digits only; a last digit without a partner is dropped, so "0a1" gives the
// single byte 0x0a.
inline std::vector<uint8_t> FromHex(std::string_view hex) {
  std::vector<uint8_t> out;
  const auto nibble = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<uint8_t>(nibble(hex[i]) << 4 | nibble(hex[i + 1])));
  }
  return out;
}

}  // namespace TestSupport
