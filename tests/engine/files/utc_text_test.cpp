/*
 * Checks how a count of seconds since 1970 becomes calendar fields and text in UTC. Chosen moments
 * are first written in the three layouts and compared with fixed strings. Then pseudo-random
 * moments are split into fields and compared with what gmtime_r gives, so the calendar arithmetic
 * is held against an independent one.
 */
#include "engine/files/utc_text.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

struct UtcCase {
  int64_t Seconds;
  const char* Date;
  const char* DateAndTime;
  const char* Compact;
};

TEST(UtcText, WritesEachLayout) {
  // A moment of -1 must step back to the day before, at 23:59:59, which needs division that rounds
  // down and not towards zero. From year 10000 on the year takes five digits, so the compact form
  // grows from 15 characters to 16.
  const UtcCase cases[] = {
      {0, "1970-01-01", "1970-01-01T00:00:00", "19700101-000000"},
      {-1, "1969-12-31", "1969-12-31T23:59:59", "19691231-235959"},
      {951782400, "2000-02-29", "2000-02-29T00:00:00", "20000229-000000"},
      {1714521599, "2024-04-30", "2024-04-30T23:59:59", "20240430-235959"},
      {4107542400, "2100-03-01", "2100-03-01T00:00:00", "21000301-000000"},  // 2100 is no leap year
      {253402300799, "9999-12-31", "9999-12-31T23:59:59", "99991231-235959"},
      {253402300800, "10000-01-01", "10000-01-01T00:00:00", "100000101-000000"},
  };
  for (const UtcCase& c : cases) {
    SCOPED_TRACE(c.Seconds);
    EXPECT_EQ(Engine::UtcText(c.Seconds, Engine::UtcLayout::Date), c.Date);
    EXPECT_EQ(Engine::UtcText(c.Seconds, Engine::UtcLayout::DateAndTime), c.DateAndTime);
    EXPECT_EQ(Engine::UtcText(c.Seconds, Engine::UtcLayout::CompactStamp), c.Compact);
  }
}

// Every field agrees with the C library's own calendar over a wide spread of moments,
// before 1970 included.
TEST(UtcText, FieldsAgreeWithTheCLibrary) {
  uint64_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    // A linear congruential generator with a fixed start, so each run tests the same moments.
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // The shift leaves 44 bits, so the cast cannot turn negative. Taking the remainder and
    // subtracting half the range spreads the moments about 6000 years to either side of 1970.
    const int64_t seconds =
        static_cast<int64_t>(state >> 20) % (int64_t{400} * 366 * 86400 * 30) - int64_t{400} * 366 * 86400 * 15;
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    ASSERT_NE(gmtime_r(&time, &utc), nullptr);
    const Engine::UtcFields f = Engine::UtcFieldsOf(seconds);
    SCOPED_TRACE(seconds);
    // The C library counts years from 1900 and months from 0.
    ASSERT_EQ(f.Year, utc.tm_year + int64_t{1900});
    ASSERT_EQ(f.Month, utc.tm_mon + 1);
    ASSERT_EQ(f.Day, utc.tm_mday);
    ASSERT_EQ(f.Hour, utc.tm_hour);
    ASSERT_EQ(f.Minute, utc.tm_min);
    ASSERT_EQ(f.Second, utc.tm_sec);
  }
}

}  // namespace
