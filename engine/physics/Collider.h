#pragma once
// Collider: base of the trigger volumes. Every volume is a trigger in the x-y
// plane (z is ignored for contacts); it takes part in contacts while its object is
// active in the hierarchy and the component is enabled. Scale and rotation come
// from the object's world transform.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/Shape2D.h"

namespace rt {

class PhysicsWorld;

class Collider : public Behaviour {
 public:
  ~Collider() override;

  // Offset of the volume in the object's local space.
  Vec3 center{};
  // Volumes only report contacts; kept as a field so data may state it.
  bool isTrigger = true;

  // The volume in world space, from the object's current transform.
  Shape2D WorldShape() const { return WorldShape(transform()); }
  // The same from its transform at hand: the contact step keeps them in a list.
  Shape2D WorldShape(const Transform& t) const;
  virtual Shape2D ComputeShape(const Mat4& localToWorld) const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Reflect(Fields& fields) override;

 private:
  friend class PhysicsWorld;
  int32_t proxy_ = -1;  // slot in the physics world while taking part in contacts
};

}  // namespace rt
