/*
 * Funnels every effect request through one creation step. The public operations fix a uniform
 * scale, the middle layer picks the template, and the last step places and sizes the new object.
 * No state is kept between calls, so the same target can be given several effects.
 */
#include "game/enemies/ExplosionManager.h"

#include "engine/data/Fields.h"
#include "game/core/Constants.h"

namespace skybolt {

void ExplosionManager::SmallExplosion(rt::GameObject* target) {
  InstantiationOfEnemyExplosion(0.5f, 0.5f, 0.5f, target);
}
void ExplosionManager::BigExplosion(rt::GameObject* target) {
  InstantiationOfEnemyExplosion(1.5f, 1.5f, 1.5f, target);
}
void ExplosionManager::BiggestExplosion(rt::GameObject* target) {
  InstantiationOfEnemyExplosion(2, 2, 2, target);
}
void ExplosionManager::SmallSpark(rt::GameObject* target) { InstantiationTheSpark(0.1f, 0.1f, 0.1f, target); }
void ExplosionManager::BigSpark(rt::GameObject* target) {
  InstantiationTheSpark(0.12f, 0.12f, 0.12f, target);
}
void ExplosionManager::BiggestSpark(rt::GameObject* target) {
  InstantiationTheSpark(0.15f, 0.15f, 0.15f, target);
}
void ExplosionManager::JetFighterExplosion(rt::GameObject* target) {
  InstantiationOfJetExplosion(4, 4, 4, target);
}

void ExplosionManager::InstantiationOfEnemyExplosion(float x, float y, float z, rt::GameObject* target) {
  CreateEffect(enemyExplosion, x, y, z, target);
}
void ExplosionManager::InstantiationTheSpark(float x, float y, float z, rt::GameObject* target) {
  CreateEffect(smallSpark, x, y, z, target);
}
void ExplosionManager::InstantiationOfJetExplosion(float x, float y, float z, rt::GameObject* target) {
  CreateEffect(jetExplosion, x, y, z, target);
}

// Takes only x and y from the target and replaces its depth with the shared constant, so effects
// lie in one plane however deep the target is. A small explosion on a target at x -77, y 12
// appears at that x and y with scale 0.5 on each axis.
rt::GameObject* ExplosionManager::CreateEffect(const rt::Template& effect, float x, float y, float z,
                                               rt::GameObject* target) {
  if (!target) return nullptr;
  rt::Vec3 at = target->transform().position();
  rt::GameObject* created = rt::Instantiate(effect, {at.x, at.y, Constants::Z_AxisValue});
  // Sets the scale outright, so the size stored in the template does not multiply it; creation may
  // yield null, hence the test.
  if (created) created->transform().SetLocalScale({x, y, z});
  return created;
}

void ExplosionManager::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("smallSpark", smallSpark);
  f.Field("enemyExplosion", enemyExplosion);
  f.Field("jetExplosion", jetExplosion);
}

}  // namespace skybolt
