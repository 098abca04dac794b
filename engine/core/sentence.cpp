/*
 * Edits one character at the start or end of a message; an empty string comes back unchanged from
 * either function.
 */
#include "engine/core/sentence.h"

namespace Engine {

std::string LowerFirst(std::string sentence) {
  if (!sentence.empty() && sentence[0] >= 'A' && sentence[0] <= 'Z')
    sentence[0] = static_cast<char>(sentence[0] - 'A' + 'a');
  return sentence;
}

std::string WithoutFinalPeriod(std::string sentence) {
  if (!sentence.empty() && sentence.back() == '.') sentence.pop_back();
  return sentence;
}

}  // namespace Engine
