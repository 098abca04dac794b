#pragma once
// Counts the heap allocations of the benchmark program, so a benchmark can
// report how many a frame makes.
#include <cstdint>

namespace Bench {
std::uint64_t AllocationCount();
}
