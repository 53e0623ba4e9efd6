#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/App.h"
#include "engine/platform/DriverExtensions.h"
#include "engine/platform/Modules.h"

namespace rt {

void RegisterAudioModule() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  TypeRegistry::Register<AudioSource>("AudioSource");
  TypeRegistry::Register<AudioListener>("AudioListener");
  DriverExtensions::AddExpression("audio", [](DriverContext& ctx, const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0] != "paused") {
      ctx.Fail(2, "audio: expected `audio paused`");
      return nlohmann::json();
    }
    return nlohmann::json(AudioListener::pause);
  });
}

void InstallAudioModule(App& app) {
  // Headless runs never open a device: they are silent by design, not by failure.
  const auto output = app.Options().headless ? AudioSystem::Output::Silent : AudioSystem::Output::Device;
  app.Add(std::make_unique<AudioSystem>(app.AssetsDir(), output));
}

}  // namespace rt
