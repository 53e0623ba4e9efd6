#pragma once
// The render module's entry points, called from the module list (engine/app/Modules.h).
namespace rt {

class ModuleHost;

// Its component types, once per process.
void RegisterRenderModule();
// Its subsystems, into each new app.
void InstallRenderModule(ModuleHost& host);

}  // namespace rt
