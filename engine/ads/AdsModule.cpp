#include "engine/platform/App.h"
#include "engine/platform/Modules.h"

namespace rt {

void RegisterAdsModule() {}
void InstallAdsModule(App& app) { (void)app; }

}  // namespace rt
