#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/App.h"
#include "engine/platform/Modules.h"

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

void InstallPhysicsModule(App& app) {
  if (!app.Get<PhysicsWorld>()) app.Add(std::make_unique<PhysicsWorld>());
}

}  // namespace rt
