#include "engine/platform/App.h"
#include "engine/platform/Modules.h"

namespace rt {

void RegisterRenderModule() {}
void InstallRenderModule(App& app) { (void)app; }

}  // namespace rt
