#pragma once
// PooledBullet: the pool's part of a pooled bullet. The pool adds it to every
// object it makes; the bullet's own behaviours and volumes stay as the template
// has them. While live, the pool moves the object by `velocity` (world units per
// second, scaled time) and returns it when its lifetime runs out.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace rt {

class BulletPool;

class PooledBullet : public Behaviour {
 public:
  Vec3 velocity{};
  float lifetime = 8;  // seconds alive before the pool takes it back; <= 0 for no limit
  float age = 0;

  bool IsLive() const { return live_; }
  // Back to the pool (deactivated, not destroyed). Safe to call twice.
  void Release();

  void Reflect(Fields& fields) override;

 private:
  friend class BulletPool;
  const void* kind_ = nullptr;  // which free list it returns to
  bool live_ = false;
};

}  // namespace rt
