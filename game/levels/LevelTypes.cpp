#include "game/levels/LevelTypes.h"

#include "engine/data/TypeRegistry.h"

namespace skybolt {

void RegisterLevelTypes() {
  // Each class of this folder registers here as it is written.
}

}  // namespace skybolt
