/*
 * Checks a name's length first, then each character, then both ends, and returns the sentence for
 * the first broken rule it meets.
 */
#include "stand_ins/online/player_name_rules.h"

namespace Sdk {
namespace {

constexpr std::size_t kShortest = 3, kLongest = 16;

// Explicit ranges keep this to ASCII whatever the locale, so both bytes of a UTF-8 "é" are
// refused.
bool LetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

Engine::Status CheckPlayerName(const std::string& name) {
  if (name.size() < kShortest || name.size() > kLongest)
    return Engine::Status::Failure("A name is 3 to 16 characters long.");
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (!LetterOrDigit(c) && c != ' ' && c != '-' && c != '_')
      return Engine::Status::Failure("A name holds only letters, digits, spaces, '-' and '_'.");
    if (c == ' ' && i > 0 && name[i - 1] == ' ') return Engine::Status::Failure("A name has no two spaces together.");
  }
  // The length check above ensures that front() and back() have a character to read.
  if (!LetterOrDigit(name.front()) || !LetterOrDigit(name.back()))
    return Engine::Status::Failure("A name starts and ends with a letter or a digit.");
  return Engine::Done{};
}

}  // namespace Sdk
