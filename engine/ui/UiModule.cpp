#include "engine/platform/App.h"
#include "engine/platform/Modules.h"

namespace rt {

void RegisterUiModule() {}
void InstallUiModule(App& app) { (void)app; }

}  // namespace rt
