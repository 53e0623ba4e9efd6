#include "game/menus/MenuTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/menus/Splash.h"

namespace skybolt {

void RegisterMenuTypes() { rt::TypeRegistry::Register<Splash>("Splash"); }

}  // namespace skybolt
