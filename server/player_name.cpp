#include "server/player_name.h"

namespace Server {

namespace {

constexpr std::size_t kShortest = 3, kLongest = 16;

bool LetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

std::string CheckPlayerName(const std::string& name) {
  if (name.size() < kShortest || name.size() > kLongest) {
    return "A name is 3 to 16 characters long.";
  }
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (!LetterOrDigit(c) && c != ' ' && c != '-' && c != '_') {
      return "A name holds only letters, digits, spaces, '-' and '_'.";
    }
    if (c == ' ' && i > 0 && name[i - 1] == ' ') return "A name has no two spaces together.";
  }
  if (!LetterOrDigit(name.front()) || !LetterOrDigit(name.back())) {
    return "A name starts and ends with a letter or a digit.";
  }
  return {};
}

std::string NameKey(const std::string& name) {
  std::string key = name;
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

}  // namespace Server
