#include <string>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/App.h"
#include "engine/platform/DriverExtensions.h"
#include "engine/platform/Modules.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace rt {

void RegisterRenderModule() {
  static bool registered = false;  // once per process
  if (registered) return;
  registered = true;
  TypeRegistry::Register<Camera>("Camera");
  TypeRegistry::Register<SpriteRenderer>("SpriteRenderer");
  TypeRegistry::Register<LineRenderer>("LineRenderer");
  DriverExtensions::AddCommand("screenshot", [](DriverContext& ctx, const std::vector<std::string>& args) {
    if (args.size() != 1) return ctx.Fail(2, "screenshot needs one file name");
    RenderSystem* render = RenderSystem::Current();
    if (!render) return ctx.Fail(2, "screenshot: no renderer in this run");
    std::string error = render->Screenshot(args[0]);
    if (!error.empty()) ctx.Fail(2, "screenshot: " + error);
  });
}

void InstallRenderModule(App& app) {
  RenderSystem* render = app.Add(std::make_unique<RenderSystem>(app));
  if (app.Options().headless) return;
  WindowOptions options;
  options.fullscreen = app.Options().fullscreen;
  std::string error;
  std::unique_ptr<Window> window = Window::Open(app, options, error);
  if (!window) {
    Error("{}", error);
    app.Quit(2);
    return;
  }
  render->SetWindowTarget(app.Add(std::move(window)));
}

}  // namespace rt
