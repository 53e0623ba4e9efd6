#pragma once
// Counts every heap allocation of a benchmark binary, so a step can be shown
// to make none. Include it from exactly one source file of the binary: it
// replaces the global allocation functions.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace skybench {

inline std::atomic<int64_t> allocationCount{0};
inline thread_local int64_t threadAllocationCount = 0;

// Allocations made so far; subtract two readings to count those in between.
inline int64_t Allocations() { return allocationCount.load(std::memory_order_relaxed); }
// The same for the calling thread only: what a frame or a step allocates, without
// the store's writer thread saving a file in the background meanwhile.
inline int64_t ThreadAllocations() { return threadAllocationCount; }

}  // namespace skybench

// The replacements pair malloc with free on purpose; the compiler cannot see that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  skybench::allocationCount.fetch_add(1, std::memory_order_relaxed);
  ++skybench::threadAllocationCount;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
