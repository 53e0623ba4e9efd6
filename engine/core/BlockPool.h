#pragma once
// BlockPool: small blocks of memory recycled through free lists by size. Game
// objects, components, routine frames and the short lists they keep come and go
// by the hundred every second; once a run has had its busiest moment, making
// and dropping them reuses the blocks of earlier ones instead of going to the
// heap. Blocks of up to kLargest bytes are pooled, larger ones come from the
// heap as usual; sanitizer builds use the heap throughout, so that a use after
// free is still caught. Each thread has its own lists: a block is taken and
// given back on the main loop.
#include <cstddef>
#include <new>

namespace rt {

namespace BlockPool {
constexpr std::size_t kLargest = 1024;
// `size` bytes, aligned for any object of that size (16 bytes).
void* Allocate(std::size_t size);
// Gives back a block from Allocate of the same `size`.
void Free(void* block, std::size_t size) noexcept;
}  // namespace BlockPool

// An allocator for standard containers that takes its storage from the pool:
// the vectors an object keeps (its components, its pending timed calls) then
// cost no heap allocation in a steady game either.
template <class T>
struct BlockAllocator {
  using value_type = T;
  // The element's own size, also where the elements are pointers (a list of children).
  static constexpr std::size_t kElement = sizeof(T);  // NOLINT(bugprone-sizeof-expression)
  BlockAllocator() = default;
  template <class U>
  BlockAllocator(const BlockAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / kElement) throw std::bad_array_new_length();
    return static_cast<T*>(BlockPool::Allocate(n * kElement));
  }
  void deallocate(T* p, std::size_t n) noexcept { BlockPool::Free(p, n * kElement); }
  template <class U>
  bool operator==(const BlockAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace rt
