#include "engine/platform/App.h"
#include "engine/platform/Modules.h"

namespace rt {

void RegisterDeviceModule() {}
void InstallDeviceModule(App& app) { (void)app; }

}  // namespace rt
