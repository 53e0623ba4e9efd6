#include "engine/physics/Collider.h"

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/physics/PhysicsWorld.h"

namespace rt {

Collider::~Collider() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveCollider(*this);
}

Shape2D Collider::WorldShape(const Transform& t) const {
  if (t.parent() || !(t.localRotation() == Quat{})) return ComputeShape(t.LocalToWorld());
  // An unturned root object (most bullets and enemies): its world matrix is just
  // position and scale, no need to build the full one every step.
  Mat4 m;
  Vec3 p = t.localPosition(), s = t.localScale();
  m.m[0] = s.x, m.m[5] = s.y, m.m[10] = s.z;
  m.m[12] = p.x, m.m[13] = p.y, m.m[14] = p.z;
  return ComputeShape(m);
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddCollider(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveCollider(*this);
}

void Collider::OnDestroy() { OnDisable(); }

void Collider::Reflect(Fields& fields) {
  Behaviour::Reflect(fields);
  fields.Field("center", center);
  fields.Field("isTrigger", isTrigger);
}

}  // namespace rt
