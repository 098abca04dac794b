#include "server/rate_limiter.h"

#include <algorithm>

namespace Server {

RateLimiter::RateLimiter(double perMinute, std::size_t maxKeys) : _perMinute(perMinute), _maxKeys(maxKeys) {}

bool RateLimiter::Allow(const std::string& key, Clock::time_point now) {
  if (_perMinute <= 0) return true;
  const double perSecond = _perMinute / 60.0;
  std::lock_guard lock(_mutex);
  if (_buckets.size() >= _maxKeys && !_buckets.contains(key)) {
    // Keys whose buckets have refilled carry nothing worth keeping.
    std::erase_if(_buckets, [&](const auto& entry) {
      return entry.second.tokens + std::chrono::duration<double>(now - entry.second.last).count() * perSecond >=
             _perMinute;
    });
    // Still full: a flood of new keys shares no memory, it is refused.
    if (_buckets.size() >= _maxKeys) return false;
  }
  auto [it, added] = _buckets.try_emplace(key, Bucket{_perMinute, now});
  Bucket& bucket = it->second;
  if (!added) {
    const double elapsed = std::max(0.0, std::chrono::duration<double>(now - bucket.last).count());
    bucket.tokens = std::min(_perMinute, bucket.tokens + elapsed * perSecond);
    bucket.last = now;
  }
  if (bucket.tokens < 1) return false;
  bucket.tokens -= 1;
  return true;
}

}  // namespace Server
