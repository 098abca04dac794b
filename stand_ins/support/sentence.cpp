/*
 * Lowers a leading ASCII capital; any other text, even an empty one, passes unchanged.
 */
#include "stand_ins/support/sentence.h"

namespace Sdk {

std::string Lowered(std::string sentence) {
  if (!sentence.empty() && sentence[0] >= 'A' && sentence[0] <= 'Z')
    sentence[0] = static_cast<char>(sentence[0] - 'A' + 'a');
  return sentence;
}

}  // namespace Sdk
