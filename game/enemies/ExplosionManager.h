#pragma once
// ExplosionManager: makes the effects that follow a contact, at the target's
// place and depth 87, at the size of the operation called: the enemy explosion
// in three sizes, the spark in three sizes and the jet's explosion. Each effect
// template animates and removes itself; nothing here follows the target.
#include "engine/core/Behaviour.h"
#include "engine/data/Template.h"

namespace skybolt {

class ExplosionManager : public rt::Behaviour {
 public:
  rt::Template smallSpark;
  rt::Template enemyExplosion;
  rt::Template jetExplosion;

  // Each takes the object the effect is placed at; a null target makes nothing.
  void SmallExplosion(rt::GameObject* target);       // enemyExplosion at 0.5
  void BigExplosion(rt::GameObject* target);         // enemyExplosion at 1.5
  void BiggestExplosion(rt::GameObject* target);     // enemyExplosion at 2
  void SmallSpark(rt::GameObject* target);           // smallSpark at 0.1
  void BigSpark(rt::GameObject* target);             // smallSpark at 0.12
  void BiggestSpark(rt::GameObject* target);         // smallSpark at 0.15
  void JetFighterExplosion(rt::GameObject* target);  // jetExplosion at 4

  void Reflect(rt::Fields& fields) override;

 private:
  void InstantiationOfEnemyExplosion(float x, float y, float z, rt::GameObject* target);
  void InstantiationTheSpark(float x, float y, float z, rt::GameObject* target);
  void InstantiationOfJetExplosion(float x, float y, float z, rt::GameObject* target);
  // The one creation step the three share.
  static rt::GameObject* CreateEffect(const rt::Template& effect, float x, float y, float z,
                                      rt::GameObject* target);
};

}  // namespace skybolt
