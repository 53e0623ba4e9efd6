#pragma once
// Registers the behaviours of game/weapons with the runtime's type registry.

namespace skybolt {

void RegisterWeaponTypes();

}  // namespace skybolt
