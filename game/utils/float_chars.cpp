#include "game/utils/float_chars.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace Utils {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsWithNoCase(const char* first, const char* last, const char* word) {
  for (; *word; ++word, ++first)
    if (first == last || (*first | 0x20) != *word) return false;
  return true;
}

// The end of the longest decimal number at first ("-1.5e+3", "1.", ".5"), or
// first when there is none; sawNonZero tells whether a significand digit is not 0.
const char* ScanDecimal(const char* first, const char* last, bool& sawNonZero) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  int digits = 0;
  for (; p != last && IsDigit(*p); ++p, ++digits) sawNonZero |= *p != '0';
  if (p != last && *p == '.')
    for (++p; p != last && IsDigit(*p); ++p, ++digits) sawNonZero |= *p != '0';
  if (digits == 0) return first;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && IsDigit(*q)) {
      while (q != last && IsDigit(*q)) ++q;
      p = q;
    }
  }
  return p;
}

// The end of "inf", "infinity" or "nan" (with an optional "-"), or first.
const char* ScanSpecial(const char* first, const char* last) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (StartsWithNoCase(p, last, "infinity")) return p + 8;
  if (StartsWithNoCase(p, last, "inf") || StartsWithNoCase(p, last, "nan")) return p + 3;
  return first;
}

}  // namespace

std::from_chars_result PortableFloatFromChars(const char* first, const char* last, float& out) {
  bool sawNonZero = false;
  const char* end = ScanDecimal(first, last, sawNonZero);
  const bool special = end == first;
  if (special) end = ScanSpecial(first, last);
  if (end == first) return {first, std::errc::invalid_argument};

  const std::string text(first, end);
  const float value = std::strtof(text.c_str(), nullptr);
  if (!special && (std::isinf(value) || (value == 0 && sawNonZero))) return {end, std::errc::result_out_of_range};
  out = value;
  return {end, std::errc()};
}

}  // namespace Utils
