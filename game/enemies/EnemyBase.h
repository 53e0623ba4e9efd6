#pragma once
// EnemyBase: the life counter of an endless-mode enemy. Player shots report
// each hit's damage; the answer is true exactly once, on the hit that brings the
// counter to the threshold, and the caller then destroys the enemy. Every enemy
// behaviour derives from it.
#include "engine/core/Behaviour.h"

namespace skybolt {

class EnemyBase : public rt::Behaviour {
 protected:
  bool isDestory = false;
  int numberOfBulletToKill = 1;  // configured per template, 1 to 100

 private:
  int enemyCounter = 0;

 public:
  // Counts one hit of `lifeValue` damage; true means "destroy this enemy now".
  bool IsEnemyDestroy(int lifeValue);
  // Adds damage without any check; kept for data and tools, no game code calls it.
  void DetectEnemyLife(int lifeValue);

  void Reflect(rt::Fields& fields) override;

 private:
  int GetEnemyCounter() const { return enemyCounter; }
};

}  // namespace skybolt
