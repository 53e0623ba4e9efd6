/*
 * Turns the configured shot pattern into a number once at start, replacing whatever that field
 * held before.
 */
#include "game/enemies/EnemyFire.h"

#include "engine/core/Log.h"
#include "engine/data/Fields.h"

namespace skybolt {

void EnemyFire::Start() {
  lifeDeduction = 0;
  switch (enemyFireType) {
    case EnemyFireType::singleFire:
      lifeDeduction = 1;
      break;
    case EnemyFireType::doubleFire:
      lifeDeduction = 2;
      break;
    case EnemyFireType::tripleFire:
      lifeDeduction = 3;
      break;
    case EnemyFireType::fourFire:
      lifeDeduction = 4;
      break;
    case EnemyFireType::fifthFire:
      lifeDeduction = 5;
      break;
    // Reached only by a value outside the five named patterns: 7 would log "7End" and leave the
    // number at the 0 set above.
    default:
      rt::Log("{}End", static_cast<int>(enemyFireType));
  }
}

void EnemyFire::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("enemyFireType", enemyFireType);
  f.Field("lifeDeduction", lifeDeduction);
}

}  // namespace skybolt
