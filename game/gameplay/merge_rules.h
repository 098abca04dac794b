#pragma once
// What a merge makes of its numbers, for the board and for anything that
// looks ahead on a copy of it: a number joined by `count` others grows to
// value x 2^count, and a merge whose result would not fit in the 32 bits that
// the board and the save file keep does not happen.
#include <cstddef>
#include <cstdint>

namespace Gameplay {

inline bool FitsAfterMerge(int value, size_t count) {
  if (count >= 31) return false;
  int64_t grown = static_cast<int64_t>(value) * (int64_t{1} << count);
  return grown >= INT32_MIN && grown <= INT32_MAX;
}

// Call only when FitsAfterMerge(value, count).
inline int GrownValue(int value, size_t count) { return static_cast<int>(static_cast<int64_t>(value) << count); }

}  // namespace Gameplay
