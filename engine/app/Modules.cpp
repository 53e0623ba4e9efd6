#include "engine/app/Modules.h"

#include "engine/ads/AdsModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/bullets/BulletsModule.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/device/DeviceModule.h"
#include "engine/input/InputModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/SaveNotice.h"
#include "engine/ui/UiModule.h"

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

void InstallModules(ModuleHost& host) {
  // Install order is phase order within a phase: input before widgets, physics
  // before tweens, world rendering before the canvas and the ads drawn over it.
  InstallDeviceModule(host);
  InstallInputModule(host);
  InstallUiModule(host);
  InstallPhysicsModule(host);
  InstallTweenModule(host);
  InstallBulletsModule(host);
  InstallAudioModule(host);
  InstallRenderModule(host);
  InstallAdsModule(host);
  InstallSaveNotice(host);
}

}  // namespace rt
