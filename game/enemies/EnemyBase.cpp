/*
 * Adds hit damage to a counter and latches the kill once the threshold is reached, with both
 * values open to reflected data.
 */
#include "game/enemies/EnemyBase.h"

#include "engine/data/Fields.h"

namespace skybolt {

bool EnemyBase::IsEnemyDestroy(int lifeValue) {
  if (isDestory) return false;
  if (enemyCounter >= numberOfBulletToKill) return false;
  enemyCounter += lifeValue;
  // With a threshold of 3, two hits of 2 answer false at 2 and then true at 4; the latch makes
  // later hits answer false.
  if (enemyCounter >= numberOfBulletToKill) {
    isDestory = true;
    return true;
  }
  return false;
}

void EnemyBase::DetectEnemyLife(int lifeValue) { enemyCounter += lifeValue; }

void EnemyBase::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("isDestory", isDestory);
  f.Field("numberOfBulletToKill", numberOfBulletToKill);
  f.Property<int>(
      "enemyCounter", [this] { return GetEnemyCounter(); },
      [this](const int& value) { enemyCounter = value; });
  f.Operation("DetectEnemyLife", &EnemyBase::DetectEnemyLife);
}

}  // namespace skybolt
