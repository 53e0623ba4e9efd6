#pragma once
// Base of everything a Ref can point at (game objects and components), and the
// generation-checked handle table that lets a Ref notice when its target is gone.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rt {

class Component;
class GameObject;

struct Handle {
  uint32_t index = 0;  // 0 is never a live slot
  uint32_t generation = 0;
  constexpr bool operator==(const Handle&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Handle GetHandle() const { return handle_; }
  // Unique for the run of the App; handy as a stable key in tests and logs.
  uint32_t InstanceId() const { return handle_.index; }
  // Game objects and components come and go by the hundred every second: their
  // memory comes from the BlockPool, so a steady game allocates nothing for them.
  static void* operator new(std::size_t size);
  static void operator delete(void* memory, std::size_t size) noexcept;

  // What the object is, without a dynamic_cast (the deferred destruction asks of each).
  virtual GameObject* AsGameObject() { return nullptr; }
  virtual Component* AsComponent() { return nullptr; }

 private:
  Handle handle_;
};

// Slots of live objects. Owned by the App; a slot's generation changes when its
// object dies, so stale handles resolve to nullptr.
class HandleTable {
 public:
  static Handle Register(Object* object);
  static void Unregister(Handle handle);
  static Object* Resolve(Handle handle) {
    HandleTable* t = current_;
    if (!t || handle.index == 0 || handle.index >= t->slots_.size()) return nullptr;
    const Slot& s = t->slots_[handle.index];
    return s.generation == handle.generation ? s.object : nullptr;
  }

  // The App installs a fresh table per run; tests get isolation for free.
  static void Install(HandleTable* table) { current_ = table; }
  static HandleTable* Current() { return current_; }
  size_t LiveCount() const { return live_; }

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_{Slot{}};
  std::vector<uint32_t> free_;
  size_t live_ = 0;
  static inline HandleTable* current_ = nullptr;
};

}  // namespace rt
