#include "game/replay/daily_seed.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Replay::DailySeed;
using Replay::FormatDay;
using Replay::ParseDay;
using Replay::UtcDay;

TEST(DailySeed, DaysReadAndWriteAsTheCalendarHasThem) {
  struct Case {
    const char* day;
    int64_t days;
  } const cases[] = {{"2000-01-01", 10957}, {"2024-02-29", 19782}, {"2027-01-03", 20821}, {"9999-12-31", 2932896}};
  for (const Case& c : cases) {
    EXPECT_EQ(ParseDay(c.day), c.days) << c.day;
    EXPECT_EQ(FormatDay(c.days), c.day);
  }
  for (const char* bad : {"", "2027-1-03", "2027-02-29", "2027-13-01", "2027-00-10", "1999-12-31", "2027/01/03",
                          "2027-01-03 ", "+027-01-03", "2027-01-3x", "２027-01-03"}) {
    EXPECT_FALSE(ParseDay(bad)) << bad;
  }
}

TEST(DailySeed, TheDayChangesAtMidnightUtc) {
  const std::time_t midnight = 20821LL * 86400;  // 2027-01-03 00:00:00 UTC
  EXPECT_EQ(UtcDay(midnight - 1), "2027-01-02");
  EXPECT_EQ(UtcDay(midnight), "2027-01-03");
  EXPECT_EQ(UtcDay(midnight + 86399), "2027-01-03");
  EXPECT_EQ(UtcDay(-1), "1969-12-31");
}

// The game and the score server compute the seed apart: the numbers are fixed
// for good, since a change would make every player's day another challenge.
TEST(DailySeed, EachDayHasItsOwnFixedSeed) {
  EXPECT_EQ(DailySeed(20821), 0x401b2c091e3d22a2ull);
  std::set<uint64_t> seen;
  for (int64_t day = 19000; day < 22000; ++day) {
    EXPECT_NE(DailySeed(day), 0u);
    seen.insert(DailySeed(day));
  }
  EXPECT_EQ(seen.size(), 3000u);
}

}  // namespace
