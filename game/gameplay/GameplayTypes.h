#pragma once
// Registers the behaviours of game/gameplay with the runtime's type registry.

namespace skybolt {

void RegisterGameplayTypes();

}  // namespace skybolt
