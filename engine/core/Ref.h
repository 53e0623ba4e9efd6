#pragma once
// Ref<T>: a weak handle to a game object or component. It reads as empty once the
// target is destroyed (at the end of the frame Destroy was called in). Store Refs,
// never raw pointers, in anything that outlives a call.
#include <concepts>
#include <cstddef>

#include "engine/core/Object.h"

namespace rt {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->GetHandle() : Handle{}) {}
  template <std::derived_from<T> U>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return static_cast<T*>(HandleTable::Resolve(handle_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { handle_ = {}; }
  Handle GetHandle() const { return handle_; }

 private:
  Handle handle_;
};

}  // namespace rt
