#include "game/gameplay/GameplayTypes.h"

#include "engine/data/TypeRegistry.h"

namespace skybolt {

void RegisterGameplayTypes() {
  // Each class of this folder registers here as it is written.
}

}  // namespace skybolt
