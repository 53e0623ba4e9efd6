/*
 * Ties each enemy behaviour class to the string name it has in the type registry, all in one call.
 */
#include "game/enemies/EnemyTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/enemies/AlertFireBallManager.h"
#include "game/enemies/BigEnemyMovement.h"
#include "game/enemies/DynamicEnemy.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyFire.h"
#include "game/enemies/EnemyFireDestroy.h"
#include "game/enemies/EnemyFireManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyMovements.h"
#include "game/enemies/EnemyParent.h"
#include "game/enemies/ExplosionManager.h"
#include "game/enemies/FireBallTranslate.h"
#include "game/enemies/FollowEnemy.h"
#include "game/enemies/RandomEnemyTranslate.h"
#include "game/enemies/StaticEnemy.h"

namespace skybolt {

// The compiler checks the class in angle brackets but not the string beside it, so a misspelled
// name still builds, and renaming a class leaves its registered name as it was. A new behaviour
// needs both its include above and its own entry here.
void RegisterEnemyTypes() {
  rt::TypeRegistry::Register<EnemyBase>("EnemyBase");
  rt::TypeRegistry::Register<EnemyParent>("EnemyParent");
  rt::TypeRegistry::Register<StaticEnemy>("StaticEnemy");
  rt::TypeRegistry::Register<RandomEnemyTranslate>("RandomEnemyTranslate");
  rt::TypeRegistry::Register<DynamicEnemy>("DynamicEnemy");
  // FollowEnemy adds no members of its own, but it takes an entry like the rest so that the
  // registry holds its name too.
  rt::TypeRegistry::Register<FollowEnemy>("FollowEnemy");
  rt::TypeRegistry::Register<BigEnemyMovement>("BigEnemyMovement");
  rt::TypeRegistry::Register<EnemyMovements>("EnemyMovements");
  rt::TypeRegistry::Register<EnemyFire>("EnemyFire");
  rt::TypeRegistry::Register<EnemyFireManager>("EnemyFireManager");
  rt::TypeRegistry::Register<EnemyFireDestroy>("EnemyFireDestroy");
  rt::TypeRegistry::Register<EnemyManager>("EnemyManager");
  rt::TypeRegistry::Register<AlertFireBallManager>("AlertFireBallManager");
  rt::TypeRegistry::Register<FireBallTranslate>("FireBallTranslate");
  rt::TypeRegistry::Register<ExplosionManager>("ExplosionManager");
}

}  // namespace skybolt
