#include "game/weapons/WeaponTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/weapons/ParentStoreChildCount.h"
#include "game/weapons/TranslateObject.h"

namespace skybolt {

void RegisterWeaponTypes() {
  // Each class of this folder registers here as it is written.
  rt::TypeRegistry::Register<TranslateObject>("TranslateObject");
  rt::TypeRegistry::Register<ParentStoreChildCount>("ParentStoreChildCount");
}

}  // namespace skybolt
