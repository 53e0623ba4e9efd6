/*
 * Binds the behaviour classes of the level mode to string names in the type registry.
 */
#include "game/levels/LevelTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/levels/EnemyFireLevelOne.h"
#include "game/levels/EnemyScript.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelOne.h"
#include "game/levels/LevelOneBoss.h"
#include "game/levels/enemyBoss.h"

namespace skybolt {

// Each string matches its class name exactly, lower-case enemyBoss included. A new behaviour needs
// its own line here.
void RegisterLevelTypes() {
  rt::TypeRegistry::Register<LevelManager>("LevelManager");
  rt::TypeRegistry::Register<LevelOne>("LevelOne");
  rt::TypeRegistry::Register<EnemyScript>("EnemyScript");
  rt::TypeRegistry::Register<EnemyFireLevelOne>("EnemyFireLevelOne");
  rt::TypeRegistry::Register<LevelOneBoss>("LevelOneBoss");
  rt::TypeRegistry::Register<enemyBoss>("enemyBoss");
}

}  // namespace skybolt
