/*
 * Registers the two ad classes by name; it has no guard of its own and leaves running once to
 * RegisterGameTypes.
 */
#include "game/ads/AdTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/ads/AdManager.h"
#include "game/ads/GoogleAdMobController.h"

namespace skybolt {

void RegisterAdTypes() {
  rt::TypeRegistry::Register<AdManager>("AdManager");
  rt::TypeRegistry::Register<GoogleAdMobController>("GoogleAdMobController");
}

}  // namespace skybolt
