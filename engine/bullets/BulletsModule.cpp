#include "engine/platform/App.h"
#include "engine/platform/Modules.h"

namespace rt {

void RegisterBulletsModule() {}
void InstallBulletsModule(App& app) { (void)app; }

}  // namespace rt
