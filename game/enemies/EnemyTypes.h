#pragma once
// Registers the behaviours of game/enemies with the runtime's type registry.

namespace skybolt {

void RegisterEnemyTypes();

}  // namespace skybolt
