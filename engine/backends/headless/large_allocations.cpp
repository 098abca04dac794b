#include "engine/backends/headless/large_allocations.h"

#include <cstddef>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Engine {

void ReturnLargeAllocationsToSystem() {
#if defined(__GLIBC__)
  // glibc's own defaults, fixed: setting them stops them from moving. The
  // trim threshold too, which rose with the other if a large block was
  // freed before this runs.
  constexpr int kLargeBlockBytes = 128 * 1024;
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
  mallopt(M_TRIM_THRESHOLD, kLargeBlockBytes);
#endif
}

}  // namespace Engine
