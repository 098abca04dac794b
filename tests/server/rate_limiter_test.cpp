/*
 * Checks the limiter's buckets by handing the time to each call, so refilling is tested without
 * sleeping.
 */
#include "server/rate_limiter.h"

#include <gtest/gtest.h>

namespace {

using Server::RateLimiter;
using namespace std::chrono_literals;

TEST(RateLimiter, AMinutesWorthAtOnceThenEvenlyAndEachKeyApart) {
  RateLimiter limiter(60);
  const RateLimiter::Clock::time_point t0{};
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(limiter.Allow("a", t0)) << i;
  EXPECT_FALSE(limiter.Allow("a", t0));
  EXPECT_TRUE(limiter.Allow("b", t0)) << "another key has its own bucket";
  // At 60 a minute, 500 ms earns back only half a request; the full second below earns one.
  EXPECT_FALSE(limiter.Allow("a", t0 + 500ms));
  EXPECT_TRUE(limiter.Allow("a", t0 + 1s)) << "one a second comes back";
  EXPECT_FALSE(limiter.Allow("a", t0 + 1s));
  EXPECT_TRUE(RateLimiter(0).Allow("a", t0)) << "0: no limit";
}

TEST(RateLimiter, ManyKeysTakeBoundedMemory) {
  RateLimiter limiter(10, 3);
  const RateLimiter::Clock::time_point t0{};
  for (const char* key : {"a", "b", "c"}) EXPECT_TRUE(limiter.Allow(key, t0));
  EXPECT_FALSE(limiter.Allow("d", t0)) << "full of keys still counting";
  // A minute refills all three buckets, so one can be dropped for the new key.
  EXPECT_TRUE(limiter.Allow("d", t0 + 1min)) << "refilled buckets make room";
}

}  // namespace
