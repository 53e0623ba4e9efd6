#include "game/levels/LevelTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelOne.h"

namespace skybolt {

void RegisterLevelTypes() {
  rt::TypeRegistry::Register<LevelManager>("LevelManager");
  rt::TypeRegistry::Register<LevelOne>("LevelOne");
}

}  // namespace skybolt
