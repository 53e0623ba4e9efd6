#pragma once
// A box volume: `size` in local units around `center`, turned and scaled with the
// object. Seen from the x-y plane it is the box's shadow, so a box tilted out of
// the plane gets narrower (or, with a z size, shows its depth).
#include "engine/physics/Collider.h"

namespace rt {

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};

  Shape2D ComputeShape(const Mat4& localToWorld) const override;
  void Reflect(Fields& fields) override;
};

}  // namespace rt
