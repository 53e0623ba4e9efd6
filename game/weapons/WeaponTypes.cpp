#include "game/weapons/WeaponTypes.h"

#include "engine/data/TypeRegistry.h"

namespace skybolt {

void RegisterWeaponTypes() {
  // Each class of this folder registers here as it is written.
}

}  // namespace skybolt
