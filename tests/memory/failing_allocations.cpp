// Replaces the global operator new of this test program (and only this one),
// so the limit reaches every allocation the code under test makes.
#include "failing_allocations.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {
std::atomic<size_t> limit{SIZE_MAX};
}  // namespace

void* operator new(size_t size) {
  if (size > limit.load(std::memory_order_relaxed)) throw std::bad_alloc();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace TestSupport {

FailAllocationsAbove::FailAllocationsAbove(size_t bytes) { limit = bytes; }
FailAllocationsAbove::~FailAllocationsAbove() { limit = SIZE_MAX; }

}  // namespace TestSupport
