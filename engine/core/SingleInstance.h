#pragma once
// SingleInstance<T>: the one live instance of a class that exists once per run
// (the game state, the stored-progress manager, the ad facade).
//
// Duplicate policy: the first component to claim it stays the instance while it
// lives. A later one claiming it meanwhile destroys its own component, at the
// end of the frame, and never becomes the instance; its scene object and that
// object's other components stay. Once the instance is gone (destroyed, or the
// statics reset with a new App), the next claim wins.
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace rt {

template <class T>
class SingleInstance {
 public:
  T* Get() const { return instance_.Get(); }
  // For reflection: `f.ReadOnly("Instance", instance_.ref())`.
  const Ref<T>& ref() const { return instance_; }

  // Call from Awake. True when `self` is the instance; false for a duplicate,
  // which is then on its way out and should do nothing more.
  bool Claim(T& self) {
    T* existing = instance_.Get();
    if (existing && existing != &self) {
      World::Current().Destroy(static_cast<Component&>(self));
      return false;
    }
    instance_ = &self;
    return true;
  }
  void Reset() { instance_.Reset(); }

 private:
  Ref<T> instance_;
};

}  // namespace rt
