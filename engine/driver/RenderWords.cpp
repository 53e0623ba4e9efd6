/*
 * Adds the `screenshot` command and the `startup` expression, both of which ask the current
 * RenderSystem when they run, not when they are registered.
 */
#include <string>
#include <vector>

#include "engine/driver/DriverExtensions.h"
#include "engine/driver/ModuleWords.h"
#include "engine/render/RenderSystem.h"

namespace rt {

void AddRenderWords() {
  DriverExtensions::AddCommand("screenshot", [](DriverContext& ctx, const std::vector<std::string>& args) {
    if (args.size() != 1) return ctx.Fail(2, "screenshot needs one file name");
    RenderSystem* render = RenderSystem::Current();
    if (!render) return ctx.Fail(2, "screenshot: no renderer in this run");
    // An empty string means success; other text is the reason and ends the script with status 2.
    std::string error = render->Screenshot(args[0]);
    if (!error.empty()) ctx.Fail(2, "screenshot: " + error);
  });
  // Milliseconds from launch to the first frame shown in the window; null headless.
  DriverExtensions::AddExpression("startup", [](DriverContext& ctx, const std::vector<std::string>& args) {
    if (!args.empty()) {
      ctx.Fail(2, "startup takes no argument");
      // The lambda declares no return type, so every return must have this same type; a plain
      // nullptr would not compile.
      return nlohmann::json();
    }
    RenderSystem* render = RenderSystem::Current();
    // No renderer is treated like a negative time, and both become null.
    const double ms = render ? render->FirstWindowFrameMs() : -1;
    return ms < 0 ? nlohmann::json() : nlohmann::json(ms);
  });
}

}  // namespace rt
