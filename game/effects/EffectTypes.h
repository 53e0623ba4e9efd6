#pragma once
// Registers the behaviours of game/effects with the runtime's type registry.

namespace skybolt {

void RegisterEffectTypes();

}  // namespace skybolt
