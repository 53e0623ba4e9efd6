#pragma once
// The physics module's entry points, called from the module list (engine/app/Modules.h).
namespace rt {

class ModuleHost;

// Its component types, once per process.
void RegisterPhysicsModule();
// Its subsystems, into each new app.
void InstallPhysicsModule(ModuleHost& host);

}  // namespace rt
