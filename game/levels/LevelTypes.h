#pragma once
// Registers the behaviours of game/levels with the runtime's type registry.

namespace skybolt {

void RegisterLevelTypes();

}  // namespace skybolt
