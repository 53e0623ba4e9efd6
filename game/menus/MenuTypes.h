#pragma once
// Registers the behaviours of game/menus with the runtime's type registry.

namespace skybolt {

void RegisterMenuTypes();

}  // namespace skybolt
