#pragma once
// The ads module's entry points, called from the module list (engine/app/Modules.h).
namespace rt {

class ModuleHost;

// Its component types, once per process.
void RegisterAdsModule();
// Its subsystems, into each new app.
void InstallAdsModule(ModuleHost& host);

}  // namespace rt
