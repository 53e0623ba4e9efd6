#pragma once
// A round volume of `radius` local units around `center`; the radius grows with
// the larger of the object's world x and y scale.
#include "engine/physics/Collider.h"

namespace rt {

class CircleCollider : public Collider {
 public:
  float radius = 0.5f;

  Shape2D ComputeShape(const Mat4& localToWorld) const override;
  void Reflect(Fields& fields) override;
};

}  // namespace rt
