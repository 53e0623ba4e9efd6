#include "engine/input/InputModule.h"

#include <memory>

#include "engine/core/ModuleHost.h"
#include "engine/input/InputSystem.h"

namespace rt {

// Its types are plain components the ui and the game add; only the system is installed.
void RegisterInputModule() {}

void InstallInputModule(ModuleHost& host) { host.Add(std::make_unique<InputSystem>(host)); }

}  // namespace rt
