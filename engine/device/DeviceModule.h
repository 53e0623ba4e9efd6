#pragma once
// The device module's entry points, called from the module list (engine/app/Modules.h).
namespace rt {

class ModuleHost;

// Its component types, once per process.
void RegisterDeviceModule();
// Its subsystems, into each new app.
void InstallDeviceModule(ModuleHost& host);

}  // namespace rt
