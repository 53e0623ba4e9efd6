#pragma once
// Registers the behaviours of game/core with the runtime's type registry.

namespace skybolt {

void RegisterCoreTypes();

}  // namespace skybolt
