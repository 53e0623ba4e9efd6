#pragma once
// StaticEnemy: flies straight down along its own axes and removes itself once
// it is below the screen (no explosion, no drop).
#include "game/enemies/EnemyParent.h"

namespace skybolt {

class StaticEnemy : public EnemyParent {
 public:
  const int enemySpeed = 6;  // world units per second; not configurable

  void Update() override;
  void Reflect(rt::Fields& fields) override;
};

}  // namespace skybolt
