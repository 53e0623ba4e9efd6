#pragma once
// Registers every game behaviour with the runtime's type registry, once per
// process, before any scene loads: each game folder registers its own classes.

namespace skybolt {

void RegisterGameTypes();

}  // namespace skybolt
