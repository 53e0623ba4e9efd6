/*
 * Serves small blocks from per-thread free lists, one per size class, and falls back to the heap
 * when a list is empty or the size is too large.
 */
#include "engine/core/BlockPool.h"

namespace rt::BlockPool {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif
// Sizes are rounded up to 16 bytes, the heap's alignment.
constexpr std::size_t kGrain = 16;
struct FreeBlock {
  FreeBlock* next;
};
thread_local FreeBlock* freeBlocks[kLargest / kGrain + 1] = {};

// Rounds up: 17 bytes gives class 2, a 32-byte block.
std::size_t SizeClass(std::size_t size) { return (size + kGrain - 1) / kGrain; }

}  // namespace

void* Allocate(std::size_t size) {
  if (!kRecycle || size > kLargest) return ::operator new(size);
  FreeBlock*& head = freeBlocks[SizeClass(size)];
  if (FreeBlock* block = head) {
    head = block->next;
    return block;
  }
  return ::operator new(SizeClass(size) * kGrain);
}

void Free(void* memory, std::size_t size) noexcept {
  if (!memory) return;
  if (!kRecycle || size > kLargest) {
    ::operator delete(memory);
    return;
  }
  // The size picks the list, so a different one from Allocate's could file a block under the wrong
  // class.
  FreeBlock*& head = freeBlocks[SizeClass(size)];
  auto* block = static_cast<FreeBlock*>(memory);
  block->next = head;
  head = block;
}

}  // namespace rt::BlockPool
