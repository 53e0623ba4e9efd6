#pragma once
// The bullets module's entry points, called from the module list (engine/app/Modules.h).
namespace rt {

class ModuleHost;

// Its component types, once per process.
void RegisterBulletsModule();
// Its subsystems, into each new app.
void InstallBulletsModule(ModuleHost& host);

}  // namespace rt
