#include "game/levels/LevelTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/levels/LevelManager.h"

namespace skybolt {

void RegisterLevelTypes() { rt::TypeRegistry::Register<LevelManager>("LevelManager"); }

}  // namespace skybolt
