#include "game/gameplay/GameplayTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/gameplay/JetFighterControl.h"
#include "game/gameplay/JetFighterDragControl.h"
#include "game/gameplay/MoveBackground.h"
#include "game/gameplay/PlayerController.h"

namespace skybolt {

void RegisterGameplayTypes() {
  // Each class of this folder registers here as it is written.
  rt::TypeRegistry::Register<PlayerController>("PlayerController");
  rt::TypeRegistry::Register<JetFighterControl>("JetFighterControl");
  rt::TypeRegistry::Register<JetFighterDragControl>("JetFighterDragControl");
  rt::TypeRegistry::Register<MoveBackground>("MoveBackground");
}

}  // namespace skybolt
