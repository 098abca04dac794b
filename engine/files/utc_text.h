#pragma once
// A moment in Coordinated Universal Time written as digits, computed here from the
// seconds since 1970 with no calendar or locale of the C library: the browser's C
// library does this in a large script of its own, downloaded by every visit.
#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

struct UtcFields {
  int64_t Year = 1970;
  int Month = 1;  // 1 to 12
  int Day = 1;    // 1 to 31
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
};

// Floor division, so a moment before 1970 falls in its own day and second.
UtcFields UtcFieldsOf(int64_t unixSeconds);

enum class UtcLayout {
  Date,          // 2024-05-01
  DateAndTime,   // 2024-05-01T13:04:05
  CompactStamp,  // 20240501-130405
};

// The year takes four digits at least, more when it needs them (and a minus sign
// before year 0).
std::string UtcText(int64_t unixSeconds, UtcLayout layout);

}  // namespace Engine
