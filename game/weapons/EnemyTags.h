#pragma once
// The four tags that player shots damage, and the explosion and spark sizes
// each calls for. Shared by the bullet, the laser and the rocket.
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/core/Constants.h"

namespace skybolt {

enum class EnemySize { None, Small, Big, Biggest };

inline EnemySize EnemySizeOfTag(std::string_view tag) {
  if (tag == Constants::smallEnemyTag) return EnemySize::Small;
  if (tag == Constants::bigEnemyTag || tag == Constants::bigEnemyOneTag) return EnemySize::Big;
  if (tag == Constants::biggestEnemyTag) return EnemySize::Biggest;
  return EnemySize::None;
}

inline bool IsShootableEnemy(const rt::GameObject& object) {
  return EnemySizeOfTag(object.tag()) != EnemySize::None;
}

}  // namespace skybolt
