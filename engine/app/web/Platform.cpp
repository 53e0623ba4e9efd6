#include "engine/app/Platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreSync.h"

// The browser's app layer: the page calls one frame per animation frame, and
// its lifecycle becomes the app's: hidden (tab switch, screen off, app switch)
// is the background, shown again the foreground; the page's history step back
// (the phone's back gesture) is the back key.
namespace rt::Platform {

namespace {

struct PageLoop {
  std::unique_ptr<App> app;
  std::function<int(App&, int)> finish;
  double lastMs = -1;
};
PageLoop* loop = nullptr;

void Frame() {
  App& app = *loop->app;
  const double now = emscripten_get_now();
  const float seconds = loop->lastMs < 0 ? 0.0f : static_cast<float>((now - loop->lastMs) / 1000.0);
  loop->lastMs = now;
  app.Step(seconds);
  if (!app.QuitRequested()) return;
  emscripten_cancel_main_loop();
  const int status = loop->finish(app, app.ExitStatus());
  delete loop;  // the app with it: its store is flushed and copied out
  loop = nullptr;
  emscripten_force_exit(status);
}

// Browsers start sound only inside a player's gesture, and a touch counts once
// it ends (touchend, pointerup), not as it starts: SDL's own resume listens to
// touchstart only, once. This resumes at every gesture until sound runs.
// clang-format off
EM_JS(void, ResumeSoundOnGestures, (), {
  if (typeof document === "undefined") return;
  var resume = function() {
    var sdl = Module["SDL2"];
    var context = sdl && sdl.audioContext;
    if (context && context.state === "suspended") context.resume();
  };
  ["touchend", "pointerup", "mouseup", "keydown", "click"].forEach(function(name) {
    document.addEventListener(name, resume, true);
  });
});
// clang-format on

// A page is never quit: the browser may drop a hidden one without a word. Going
// to the background is therefore where the app keeps what it holds, as a phone
// app does; the copy to IndexedDB follows each write.
void KeepProgress() {
  if (auto* store = KeyValueStore::Current()) {
    store->Save();
    store->Flush();
  }
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (!loop) return EM_FALSE;
  loop->app->SetPaused(event->hidden != 0);
  if (event->hidden) KeepProgress();
  return EM_FALSE;
}

}  // namespace

void AdjustOptions(AppOptions&) {
  // The page's canvas is the display: named, as a desktop names its display in
  // the environment, so the window opens on it.
  setenv("SDL_VIDEODRIVER", "emscripten", 0);
}

int RunMainLoop(std::unique_ptr<App> app, const std::function<int(App&, int)>& finish) {
  loop = new PageLoop{std::move(app), finish};
  // A browser that refused the store at start (private mode) is told at once, not at the first save.
  if (std::string refused = StoreSync::TakeProblem(); !refused.empty()) Warn(std::string_view(refused));
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  ResumeSoundOnGestures();
  // Never returns: main() is left on the page's terms, the app living on in `loop`.
  emscripten_set_main_loop(Frame, 0, EM_TRUE);
  return 0;
}

}  // namespace rt::Platform

// Called by the page (web/): its history step back, and keeping the progress
// now (pagehide; hiding the page keeps it by itself).
extern "C" {

EMSCRIPTEN_KEEPALIVE void skybolt_back() {
  using T = rt::InputEvent::Type;
  if (auto* input = rt::InputSystem::Current()) {
    input->Enqueue({T::KeyDown, {}, rt::Key::Back});
    input->Enqueue({T::KeyUp, {}, rt::Key::Back});
  }
}

EMSCRIPTEN_KEEPALIVE void skybolt_flush() {
  rt::Platform::KeepProgress();
  EM_ASM({
    if (Module.skyboltSyncStore) Module.skyboltSyncStore();
  });
}

}  // extern "C"
