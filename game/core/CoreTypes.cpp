/*
 * Ties the behaviours of the core folder to the names the type registry knows them by, and
 * registers a reset for the Constants statics. The names are plain strings, so renaming a class
 * leaves its registered name as it was until the string is changed too.
 */
#include "game/core/CoreTypes.h"

#include "engine/core/Statics.h"
#include "engine/data/TypeRegistry.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/GameSceneManager.h"
#include "game/core/LoadingManager.h"
#include "game/core/PlayerPrefBase.h"
#include "game/core/PlayerPrefManager.h"
#include "game/core/SoundManager.h"

namespace skybolt {

void RegisterCoreTypes() {
  // Constants is no component, but its store link is worked out once per run.
  rt::Statics::Register("Constants", [] { Constants::ResetStatics(); });
  rt::TypeRegistry::Register<GameManager>("GameManager");
  rt::TypeRegistry::Register<PlayerPrefBase>("PlayerPrefBase");
  rt::TypeRegistry::Register<PlayerPrefManager>("PlayerPrefManager");
  rt::TypeRegistry::Register<GameSceneManager>("GameSceneManager");
  rt::TypeRegistry::Register<SoundManager>("SoundManager");
  rt::TypeRegistry::Register<LoadingManager>("LoadingManager");
}

}  // namespace skybolt
