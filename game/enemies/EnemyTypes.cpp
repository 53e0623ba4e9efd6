#include "game/enemies/EnemyTypes.h"

#include "engine/data/TypeRegistry.h"

namespace skybolt {

void RegisterEnemyTypes() {
  // Each class of this folder registers here as it is written.
}

}  // namespace skybolt
