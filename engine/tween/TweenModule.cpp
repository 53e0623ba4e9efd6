/*
 * Registers the tween component types once per process and gives each host its runner.
 */
#include "engine/tween/TweenModule.h"

#include "engine/core/ModuleHost.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Animation.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/TweenRunner.h"

namespace rt {

void RegisterTweenModule() {
  static bool done = false;
  if (done) return;
  done = true;
  TypeRegistry::Register<TweenPath>("TweenPath");
  TypeRegistry::Register<Animation>("Animation");
}

void InstallTweenModule(ModuleHost& host) {
  // A second runner would take over as the current one.
  if (!host.Get<TweenRunner>()) host.Add(std::make_unique<TweenRunner>());
}

}  // namespace rt
