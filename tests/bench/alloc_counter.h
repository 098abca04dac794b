#pragma once
// Counts heap allocations made by this program, so benchmarks can report how
// many a frame makes.
#include <cstdint>

namespace Bench {

uint64_t AllocationCount();

}  // namespace Bench
