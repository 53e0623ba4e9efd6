#include "engine/platform/App.h"
#include "engine/platform/Modules.h"

namespace rt {

void RegisterPhysicsModule() {}
void InstallPhysicsModule(App& app) { (void)app; }

}  // namespace rt
