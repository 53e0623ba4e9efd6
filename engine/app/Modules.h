#pragma once
// The module list: every engine module registers its component types once per
// process and installs its subsystems into each new App. The driver adds the
// modules' automation words itself (engine/driver/ModuleWords.h).
namespace rt {

class ModuleHost;

// The runtime's own component types and every module's (once per process).
void RegisterEngineTypes();
// Every module's subsystems, in run order.
void InstallModules(ModuleHost& host);

}  // namespace rt
