/*
 * Turns a count of seconds into calendar fields, then into digits, with integer arithmetic alone.
 * UtcText takes its fields from UtcFieldsOf, which splits off the day and finds era, year, month
 * and day in turn, each from the remainder of the step before.
 */
#include "engine/files/utc_text.h"

#include <cstdio>

namespace Engine {
namespace {

// C++ division rounds toward zero, so -1 / 86400 gives 0; the check lowers it to -1. This holds
// for a positive divisor.
int64_t FloorDivide(int64_t value, int64_t by) {
  const int64_t quotient = value / by;
  return quotient * by > value ? quotient - 1 : quotient;
}

}  // namespace

UtcFields UtcFieldsOf(int64_t unixSeconds) {
  const int64_t days = FloorDivide(unixSeconds, 86400);
  const int64_t second = unixSeconds - days * 86400;
  // Days to a date of the proleptic Gregorian calendar, counted in 400-year eras that
  // start on 1 March, so that the leap day ends each year of the count.
  const int64_t shifted = days + 719468;
  const int64_t era = FloorDivide(shifted, 146097);
  const int64_t dayOfEra = shifted - era * 146097;
  // Leap days are taken out before dividing by 365. The last term keeps day 146096 in year 399;
  // without it the result would be 400.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Five months from March span 153 days. For 1 January 1970, dayOfYear is 306, giving month 10
  // and day 1.
  const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  UtcFields fields;
  fields.Day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  fields.Month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  // January and February close a year counted from March, so they belong to the next calendar
  // year.
  fields.Year = yearOfEra + era * 400 + (fields.Month <= 2 ? 1 : 0);
  fields.Hour = static_cast<int>(second / 3600);
  fields.Minute = static_cast<int>(second / 60 % 60);
  fields.Second = static_cast<int>(second % 60);
  return fields;
}

std::string UtcText(int64_t unixSeconds, UtcLayout layout) {
  const UtcFields t = UtcFieldsOf(unixSeconds);
  const long long year = static_cast<long long>(t.Year);
  char text[48];
  switch (layout) {
    case UtcLayout::Date:
      std::snprintf(text, sizeof text, "%04lld-%02d-%02d", year, t.Month, t.Day);
      break;
    case UtcLayout::DateAndTime:
      std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02d", year, t.Month, t.Day, t.Hour, t.Minute,
                    t.Second);
      break;
    case UtcLayout::CompactStamp:
      std::snprintf(text, sizeof text, "%04lld%02d%02d-%02d%02d%02d", year, t.Month, t.Day, t.Hour, t.Minute, t.Second);
      break;
  }
  return text;
}

}  // namespace Engine
