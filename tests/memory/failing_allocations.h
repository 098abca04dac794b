#pragma once
// Makes this test program run out of memory on purpose: while a
// FailAllocationsAbove lives, every allocation larger than its limit throws
// std::bad_alloc, as on a phone that has no memory left.
#include <cstddef>

namespace TestSupport {

class FailAllocationsAbove {
 public:
  explicit FailAllocationsAbove(size_t bytes);
  ~FailAllocationsAbove();
  FailAllocationsAbove(const FailAllocationsAbove&) = delete;
  FailAllocationsAbove& operator=(const FailAllocationsAbove&) = delete;
};

}  // namespace TestSupport
