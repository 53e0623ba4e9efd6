/*
 * Puts the render component types and Screen's static reset on record behind a run-once guard, and
 * builds a RenderSystem for each host passed in.
 */
#include "engine/render/RenderModule.h"

#include <memory>

#include "engine/core/ModuleHost.h"
#include "engine/core/Statics.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace rt {

void RegisterRenderModule() {
  static bool registered = false;  // once per process
  if (registered) return;
  registered = true;
  TypeRegistry::Register<Camera>("Camera");
  TypeRegistry::Register<SpriteRenderer>("SpriteRenderer");
  TypeRegistry::Register<LineRenderer>("LineRenderer");
  // Nothing is reset here: the lambda is only handed over.
  Statics::Register("rt::Screen", [] { Screen::ResetStatics(); });
}

// No guard here: each call builds another RenderSystem, whose constructor replaces the current
// one.
void InstallRenderModule(ModuleHost& host) { host.Add(std::make_unique<RenderSystem>(host)); }

}  // namespace rt
