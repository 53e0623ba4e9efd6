/*
 * Registers the physics component types by name, once, and gives a host its PhysicsWorld unless it
 * already has one.
 */
#include "engine/physics/PhysicsModule.h"

#include "engine/core/ModuleHost.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace rt {

void RegisterPhysicsModule() {
  static bool done = false;
  if (done) return;
  done = true;
  TypeRegistry::Register<Collider>("Collider");
  TypeRegistry::Register<BoxCollider>("BoxCollider");
  TypeRegistry::Register<CircleCollider>("CircleCollider");
  TypeRegistry::Register<Rigidbody>("Rigidbody");
}

void InstallPhysicsModule(ModuleHost& host) {
  // The constructor makes the new world the current one, so a needless second would take over from
  // the first.
  if (!host.Get<PhysicsWorld>()) host.Add(std::make_unique<PhysicsWorld>());
}

}  // namespace rt
