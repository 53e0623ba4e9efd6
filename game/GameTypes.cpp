/*
 * Calls the registration function of each game folder in turn, behind a flag that makes repeated
 * calls harmless.
 */
#include "game/GameTypes.h"

#include "game/ads/AdTypes.h"
#include "game/autopilot/AutopilotTypes.h"
#include "game/core/CoreTypes.h"
#include "game/effects/EffectTypes.h"
#include "game/enemies/EnemyTypes.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/levels/LevelTypes.h"
#include "game/menus/MenuTypes.h"
#include "game/weapons/WeaponTypes.h"

namespace skybolt {

void RegisterGameTypes() {
  static bool registered = false;
  if (registered) return;
  // Set before the folders register, so a nested call would return at once instead of registering
  // the types twice.
  registered = true;
  RegisterCoreTypes();
  RegisterAdTypes();
  RegisterEffectTypes();
  RegisterMenuTypes();
  RegisterGameplayTypes();
  RegisterWeaponTypes();
  RegisterEnemyTypes();
  RegisterLevelTypes();
  RegisterAutopilotTypes();
}

}  // namespace skybolt
