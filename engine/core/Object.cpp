#include "engine/core/Object.h"

namespace rt {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif
// Sizes are rounded up to 16 bytes (the heap's alignment); larger objects than
// kLargest are rare and go to the heap as usual.
constexpr std::size_t kGrain = 16, kLargest = 1024;
struct FreeBlock {
  FreeBlock* next;
};
thread_local FreeBlock* freeBlocks[kLargest / kGrain + 1] = {};

std::size_t SizeClass(std::size_t size) { return (size + kGrain - 1) / kGrain; }

}  // namespace

void* Object::operator new(std::size_t size) {
  if (!kRecycle || size > kLargest) return ::operator new(size);
  FreeBlock*& head = freeBlocks[SizeClass(size)];
  if (FreeBlock* block = head) {
    head = block->next;
    return block;
  }
  return ::operator new(SizeClass(size) * kGrain);
}

void Object::operator delete(void* memory, std::size_t size) noexcept {
  if (!memory) return;
  if (!kRecycle || size > kLargest) {
    ::operator delete(memory);
    return;
  }
  FreeBlock*& head = freeBlocks[SizeClass(size)];
  auto* block = static_cast<FreeBlock*>(memory);
  block->next = head;
  head = block;
}

Object::Object() : handle_(HandleTable::Register(this)) {}
Object::~Object() { HandleTable::Unregister(handle_); }

Handle HandleTable::Register(Object* object) {
  HandleTable* t = current_;
  if (!t) return {};
  uint32_t index;
  if (!t->free_.empty()) {
    index = t->free_.back();
    t->free_.pop_back();
  } else {
    index = static_cast<uint32_t>(t->slots_.size());
    t->slots_.push_back({});
  }
  t->slots_[index].object = object;
  ++t->live_;
  return {index, t->slots_[index].generation};
}

void HandleTable::Unregister(Handle handle) {
  HandleTable* t = current_;
  if (!t || handle.index == 0 || handle.index >= t->slots_.size()) return;
  Slot& s = t->slots_[handle.index];
  if (s.generation != handle.generation) return;
  s.object = nullptr;
  ++s.generation;
  t->free_.push_back(handle.index);
  --t->live_;
}

}  // namespace rt
