/*
 * Moves a body under force and gravity once per physics step, and keeps the world's list of bodies
 * matched to the component's life: enabling adds it; disabling, destroying and destruction take it
 * out.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/physics/PhysicsWorld.h"

namespace rt {

Rigidbody::~Rigidbody() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveBody(*this);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (mode == ForceMode::Impulse) {
    // Takes effect at once and leaves force_ alone; with zero or negative mass the impulse is
    // dropped.
    if (mass > 0) velocity += force / mass;
    return;
  }
  force_ += force;
}

void Rigidbody::Integrate(Vec3 gravity, float dt) {
  if (isKinematic) {
    force_ = {};
    return;
  }
  Vec3 acceleration = mass > 0 ? force_ / mass : Vec3{};
  if (useGravity) acceleration += gravity;
  // Velocity changes before position: from rest under gravity of -9.81 and dt 0.02 it becomes
  // -0.1962, and the body already moves -0.003924 in this step.
  velocity += acceleration * dt;
  force_ = {};
  Transform& t = transform();
  t.SetPosition(t.position() + velocity * dt);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveBody(*this);
}

void Rigidbody::OnDestroy() { OnDisable(); }

void Rigidbody::Reflect(Fields& fields) {
  Behaviour::Reflect(fields);
  fields.Field("mass", mass);
  fields.Field("useGravity", useGravity);
  fields.Field("isKinematic", isKinematic);
  fields.Field("velocity", velocity);
}

}  // namespace rt
