/*
 * Each update moves the object by 6 units per second of game time and destroys it once its y is
 * under -2.
 */
#include "game/enemies/StaticEnemy.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"

namespace skybolt {

void StaticEnemy::Update() {
  transform().Translate({0, -static_cast<float>(enemySpeed) * rt::Time::deltaTime, 0});
  if (transform().position().y < -2) rt::Destroy(gameObject());
}

void StaticEnemy::Reflect(rt::Fields& f) {
  EnemyParent::Reflect(f);
  f.ReadOnly("enemySpeed", enemySpeed);
}

}  // namespace skybolt
