#pragma once
// The ui module's entry points, called from the module list (engine/app/Modules.h).
namespace rt {

class ModuleHost;

// Its component types, once per process.
void RegisterUiModule();
// Its subsystems, into each new app.
void InstallUiModule(ModuleHost& host);

}  // namespace rt
