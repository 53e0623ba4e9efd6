#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Modules.h"

namespace rt {

void RegisterEngineTypes() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // Listed so data and the driver can name it; every object already has one,
  // so the loader binds "Transform" entries to it instead of creating one.
  TypeRegistry::Register<Transform>("Transform");
  RegisterPhysicsModule();
  RegisterInputModule();
  RegisterUiModule();
  RegisterRenderModule();
  RegisterAudioModule();
  RegisterTweenModule();
  RegisterBulletsModule();
  RegisterAdsModule();
  RegisterDeviceModule();
}

}  // namespace rt
