#pragma once
// One numbered cell of a saved board: its value and its slot (X = column, Y = row).
#include <cstdint>

namespace Data {

struct NumberData {
  int32_t Value = 0;
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const NumberData&) const = default;
};

}  // namespace Data
