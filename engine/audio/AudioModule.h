#pragma once
// The audio module's entry points, called from the module list (engine/app/Modules.h).
namespace rt {

class ModuleHost;

// Its component types, once per process.
void RegisterAudioModule();
// Its subsystems, into each new app.
void InstallAudioModule(ModuleHost& host);

}  // namespace rt
