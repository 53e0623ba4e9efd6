/*
 * Adds the descriptive template settings to the life-counter fields, which the base call reflects
 * first, so both sets are available.
 */
#include "game/enemies/EnemyParent.h"

#include "engine/data/Fields.h"

namespace skybolt {

void EnemyParent::Reflect(rt::Fields& f) {
  EnemyBase::Reflect(f);
  f.Field("enemyType", enemyType);
  f.Field("enemyMotion", enemyMotion);
  f.Field("powerUpType", powerUpType);
  f.Field("powerUpObject", powerUpObject);
  f.Field("enemyFire", enemyFire);
  f.Field("firePosRef", firePosRef);
  f.Field("enemyFireDelay", enemyFireDelay);
}

}  // namespace skybolt
