#include "game/menus/MenuTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/Splash.h"
#include "game/menus/levelLock.h"

namespace skybolt {

void RegisterMenuTypes() {
  rt::TypeRegistry::Register<Splash>("Splash");
  rt::TypeRegistry::Register<LevelSelection>("LevelSelection");
  rt::TypeRegistry::Register<levelLock>("levelLock");
}

}  // namespace skybolt
