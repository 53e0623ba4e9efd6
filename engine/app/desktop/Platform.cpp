/*
 * Leaves the options alone and runs the app to its end within the call, reading the status from
 * finish before destroying the app.
 */
#include "engine/app/Platform.h"

namespace rt::Platform {

void AdjustOptions(AppOptions&) {}

int RunMainLoop(std::unique_ptr<App> app, const std::function<int(App&, int)>& finish) {
  const int status = finish(*app, app->Run());
  app.reset();
  return status;
}

int RunDriven(std::unique_ptr<App> app, std::function<bool()> frame, std::function<int()> finish) {
  return RunDrivenThrough(std::move(app), std::move(frame), std::move(finish));
}

}  // namespace rt::Platform
