#pragma once
// The C library's allocator, told to hand large blocks (screens, resampled
// images) back to the system when freed. By default glibc raises its mmap
// threshold each time such a block is freed, after which blocks of that size
// come from the heap and their pages stay resident once freed: a screenshot
// now and then would otherwise leave the process megabytes larger for good.
namespace Engine {

void ReturnLargeAllocationsToSystem();

}  // namespace Engine
