#include "engine/platform/App.h"
#include "engine/platform/Modules.h"

namespace rt {

void RegisterInputModule() {}
void InstallInputModule(App& app) { (void)app; }

}  // namespace rt
