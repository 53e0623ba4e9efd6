#include "game/enemies/EnemyTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/enemies/AlertFireBallManager.h"
#include "game/enemies/CameraShake.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/ExplosionManager.h"

namespace skybolt {

void RegisterEnemyTypes() {
  rt::TypeRegistry::Register<EnemyBase>("EnemyBase");
  rt::TypeRegistry::Register<EnemyManager>("EnemyManager");
  rt::TypeRegistry::Register<AlertFireBallManager>("AlertFireBallManager");
  rt::TypeRegistry::Register<ExplosionManager>("ExplosionManager");
  rt::TypeRegistry::Register<CameraShake>("CameraShake");
}

}  // namespace skybolt
