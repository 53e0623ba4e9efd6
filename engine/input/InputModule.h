#pragma once
// The input module's entry points, called from the module list (engine/app/Modules.h).
namespace rt {

class ModuleHost;

// Its component types, once per process.
void RegisterInputModule();
// Its subsystems, into each new app.
void InstallInputModule(ModuleHost& host);

}  // namespace rt
