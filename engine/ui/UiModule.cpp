/*
 * Registers the ui component types by name and adds the two ui subsystems to a host. Registration
 * is guarded by a flag for the whole process, while installing has no guard and adds new
 * subsystems on each call.
 */
#include "engine/ui/UiModule.h"

#include <memory>

#include "engine/core/ModuleHost.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace rt {

void RegisterUiModule() {
  static bool registered = false;  // once per process
  if (registered) return;
  registered = true;
  TypeRegistry::Register<RectTransform>("RectTransform");
  TypeRegistry::Register<Canvas>("Canvas");
  TypeRegistry::Register<CanvasScaler>("CanvasScaler");
  TypeRegistry::Register<Image>("Image");
  TypeRegistry::Register<Text>("Text");
  TypeRegistry::Register<Button>("Button");
  TypeRegistry::Register<FocusGroup>("FocusGroup");
}

void InstallUiModule(ModuleHost& host) {
  // The navigator's constructor takes the UI system by reference, so the system has to exist and
  // be added first.
  UiSystem* ui = host.Add(std::make_unique<UiSystem>());
  // After the UI system: it reads the frame's keys once the input system has them.
  host.Add(std::make_unique<FocusNavigator>(*ui));
}

}  // namespace rt
