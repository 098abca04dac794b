/*
 * Cuts a text at its commas into trimmed keys and values, giving up at the first bad item, and
 * reads a number only when the whole text is one.
 */
#include "stand_ins/support/option_string.h"

#include <cmath>
#include <cstdlib>

namespace Sdk {
namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

Engine::Result<OptionPairs> ParseOptionString(std::string_view text) {
  OptionPairs pairs;
  if (Trimmed(text).empty()) return pairs;
  while (true) {
    const size_t comma = text.find(',');
    std::string_view item = Trimmed(text.substr(0, comma));
    const size_t equals = item.find('=');
    if (equals == std::string_view::npos || Trimmed(item.substr(0, equals)).empty())
      return Engine::Result<OptionPairs>::Failure("\"" + std::string(item) + "\" is not of the form key=value.");
    // Only the first equals sign splits: "a=b=c" gives "a" and "b=c", and "a=" gives an empty
    // value.
    pairs.emplace_back(std::string(Trimmed(item.substr(0, equals))), std::string(Trimmed(item.substr(equals + 1))));
    if (comma == std::string_view::npos) break;
    // After a trailing comma the rest is empty, so "a=1," fails on its empty last item.
    text.remove_prefix(comma + 1);
  }
  return pairs;
}

bool ParseNumber(std::string_view text, double& out) {
  const std::string copy(text);
  if (copy.empty()) return false;
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  // strtod stops at what it cannot use, so "0.5x" leaves end short of the copy's end; "inf" is
  // read whole but is not finite.
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace Sdk
