/*
 * Enters the gameplay behaviours in the runtime's type registry, each under a text name. JetReach
 * and LostFocusPause have no entry: the first offers only static functions, and the second is made
 * by GameContoller itself.
 */
#include "game/gameplay/GameplayTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/gameplay/CloseDialog.h"
#include "game/gameplay/ContinueTimer.h"
#include "game/gameplay/DesktopControls.h"
#include "game/gameplay/GameContoller.h"
#include "game/gameplay/JetFighterControl.h"
#include "game/gameplay/JetFighterDragControl.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/RunSummary.h"
#include "game/gameplay/ScoreBoard.h"

namespace skybolt {

void RegisterGameplayTypes() {
  // Each class of this folder registers here as it is written.
  rt::TypeRegistry::Register<PlayerController>("PlayerController");
  // The name is a separate string, so renaming a class does not change the name it is registered
  // under.
  rt::TypeRegistry::Register<JetFighterControl>("JetFighterControl");
  rt::TypeRegistry::Register<JetFighterDragControl>("JetFighterDragControl");
  rt::TypeRegistry::Register<GameContoller>("GameContoller");
  rt::TypeRegistry::Register<ScoreBoard>("ScoreBoard");
  rt::TypeRegistry::Register<ContinueTimer>("ContinueTimer");
  rt::TypeRegistry::Register<RunSummary>("RunSummary");
  rt::TypeRegistry::Register<CloseDialog>("CloseDialog");
  rt::TypeRegistry::Register<DesktopControls>("DesktopControls");
}

}  // namespace skybolt
