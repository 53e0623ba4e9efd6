#include "engine/bullets/BulletEmitter.h"
#include "engine/bullets/BulletPool.h"
#include "engine/bullets/PooledBullet.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/App.h"
#include "engine/platform/Modules.h"

namespace rt {

void RegisterBulletsModule() {
  static bool done = false;
  if (done) return;
  done = true;
  TypeRegistry::Register<BulletEmitter>("BulletEmitter");
  TypeRegistry::Register<PooledBullet>("PooledBullet");
}

void InstallBulletsModule(App& app) {
  if (!app.Get<BulletPool>()) app.Add(std::make_unique<BulletPool>());
}

}  // namespace rt
