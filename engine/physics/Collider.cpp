#include "engine/physics/Collider.h"

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/physics/PhysicsWorld.h"

namespace rt {

Collider::~Collider() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveCollider(*this);
}

Shape2D Collider::WorldShape() const { return ComputeShape(transform().LocalToWorld()); }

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
