#include "engine/data/TypeRegistry.h"
#include "engine/platform/App.h"
#include "engine/platform/Modules.h"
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

void InstallTweenModule(App& app) {
  if (!app.Get<TweenRunner>()) app.Add(std::make_unique<TweenRunner>());
}

}  // namespace rt
