#pragma once
// Requests per minute for each key (an address, a token), as token buckets:
// a full minute's worth may come at once, then they refill evenly.
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Server {

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  // 0 per minute: no limit.
  explicit RateLimiter(double perMinute, std::size_t maxKeys = 100'000);
  // Whether one more request of `key` may go through now (and counts it).
  bool Allow(const std::string& key, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double tokens = 0;
    Clock::time_point last;
  };
  double _perMinute;
  std::size_t _maxKeys;
  std::mutex _mutex;
  std::unordered_map<std::string, Bucket> _buckets;
};

}  // namespace Server
