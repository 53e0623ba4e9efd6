#include "engine/audio/AudioModule.h"

#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AssetsFolder.h"
#include "engine/core/ModuleHost.h"
#include "engine/data/TypeRegistry.h"

namespace rt {

void RegisterAudioModule() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  TypeRegistry::Register<AudioSource>("AudioSource");
  TypeRegistry::Register<AudioListener>("AudioListener");
}

void InstallAudioModule(ModuleHost& host) {
  // Headless runs never open a device: they are silent by design, not by failure.
  const auto output = host.Headless() ? AudioSystem::Output::Silent : AudioSystem::Output::Device;
  host.Add(std::make_unique<AudioSystem>(AssetsFolder::Path(), output));
}

}  // namespace rt
