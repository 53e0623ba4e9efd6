#include "engine/platform/App.h"
#include "engine/platform/Modules.h"

namespace rt {

void RegisterTweenModule() {}
void InstallTweenModule(App& app) { (void)app; }

}  // namespace rt
