/*
 * Ties an Object's lifetime to a handle table slot: construction claims one, destruction releases
 * it for reuse. Memory comes from BlockPool, which is given the size again on release. With no
 * table installed, objects get the empty handle.
 */
#include "engine/core/Object.h"

#include "engine/core/BlockPool.h"

namespace rt {

void* Object::operator new(std::size_t size) { return BlockPool::Allocate(size); }

void Object::operator delete(void* memory, std::size_t size) noexcept { BlockPool::Free(memory, size); }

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
  // After this {5, 1} no longer resolves, and the slot's next object gets {5, 2}.
  ++s.generation;
  t->free_.push_back(handle.index);
  --t->live_;
}

}  // namespace rt
