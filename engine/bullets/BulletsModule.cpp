/*
 * Registers the bullet component types and gives a host its pool; both functions can be called
 * repeatedly.
 */
#include "engine/bullets/BulletsModule.h"

#include "engine/bullets/BulletEmitter.h"
#include "engine/bullets/BulletPool.h"
#include "engine/bullets/PooledBullet.h"
#include "engine/core/ModuleHost.h"
#include "engine/data/TypeRegistry.h"

namespace rt {

void RegisterBulletsModule() {
  static bool done = false;
  if (done) return;
  done = true;
  TypeRegistry::Register<BulletEmitter>("BulletEmitter");
  TypeRegistry::Register<PooledBullet>("PooledBullet");
}

void InstallBulletsModule(ModuleHost& host) {
  // A host that already has a pool keeps it, along with its bullets.
  if (!host.Get<BulletPool>()) host.Add(std::make_unique<BulletPool>());
}

}  // namespace rt
