#include "game/effects/EffectTypes.h"

#include "engine/data/TypeRegistry.h"

namespace skybolt {

void RegisterEffectTypes() {
  // Each class of this folder registers here as it is written.
}

}  // namespace skybolt
