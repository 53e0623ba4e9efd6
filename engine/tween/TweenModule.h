#pragma once
// The tween module's entry points, called from the module list (engine/app/Modules.h).
namespace rt {

class ModuleHost;

// Its component types, once per process.
void RegisterTweenModule();
// Its subsystems, into each new app.
void InstallTweenModule(ModuleHost& host);

}  // namespace rt
