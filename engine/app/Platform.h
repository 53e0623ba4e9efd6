#pragma once
// The platform's side of the app layer, one back end per build (desktop/ or
// web/, chosen when the build is configured): what the platform changes in the
// parsed options, and the main loop around App::Step.
#include <functional>
#include <memory>
#include <utility>

#include "engine/app/App.h"

namespace rt::Platform {

// Called after the flags are parsed, before the App is built.
void AdjustOptions(AppOptions& options);

// Runs a started app until it quits. `finish` then turns its exit status into
// the program's while the app still exists; the app is destroyed (its store
// flushed). Desktop: App::Run, returning that status. Browser: one Step per
// animation frame, handed to the page; this call does not return, and the
// program ends with the status once the app has quit.
int RunMainLoop(std::unique_ptr<App> app, const std::function<int(App&, int)>& finish);

// Runs a started app driven by a script: `frame` runs the script's next frame
// and says whether there is more; `finish` then gives the program's status.
// Both go before the app (the driver's log sink must not outlive the frames).
// Desktop and headless: as fast as the app's frames go (a window paces its
// own). Browser, windowed: one script frame per animation frame, the page's
// events (real touches) read in each; this call then does not return.
int RunDriven(std::unique_ptr<App> app, std::function<bool()> frame, std::function<int()> finish);

// RunDriven's loop where there is no page to pace it (desktop; headless in the
// browser): the script's frames one after another, then its status, with the
// frames and `finish` gone before the app.
inline int RunDrivenThrough(std::unique_ptr<App> app, std::function<bool()> frame,
                            std::function<int()> finish) {
  while (frame()) {
  }
  const int status = finish();
  frame = nullptr;
  finish = nullptr;
  app.reset();
  return status;
}

}  // namespace rt::Platform
