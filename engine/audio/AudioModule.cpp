#include "engine/platform/App.h"
#include "engine/platform/Modules.h"

namespace rt {

void RegisterAudioModule() {}
void InstallAudioModule(App& app) { (void)app; }

}  // namespace rt
