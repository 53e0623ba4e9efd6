#include "game/core/GameTypes.h"

namespace skybolt {

void RegisterGameTypes() {}

}  // namespace skybolt
