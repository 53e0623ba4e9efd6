#include "engine/app/Platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreSync.h"

// The browser's app layer: the page calls one frame per animation frame, and
// its lifecycle becomes the app's: hidden (tab switch, screen off, app switch)
// is the background, shown again the foreground; the page's history step back
// (the phone's back gesture) is the back key.
namespace rt::Platform {

namespace {

// The app and what the page runs of it each animation frame: one frame of the
// seconds since the last, saying whether the app goes on; then its status.
// Declared before them, the app is destroyed after them.
struct PageLoop {
  std::unique_ptr<App> app;
  std::function<bool(App&, float)> frame;
  std::function<int(App&)> finish;
  double lastMs = -1;
};
PageLoop* loop = nullptr;

// The page's safe-area insets in CSS pixels (top, right, bottom, left): the
// page may tell them before the app exists, whose start resets the screen.
float safeArea[4] = {0, 0, 0, 0};

void ApplySafeArea() {
  const auto ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
  Screen::SetSafeAreaInsets(safeArea[0] * ratio, safeArea[1] * ratio, safeArea[2] * ratio,
                            safeArea[3] * ratio);
}

void Frame() {
  App& app = *loop->app;
  const double now = emscripten_get_now();
  const float seconds = loop->lastMs < 0 ? 0.0f : static_cast<float>((now - loop->lastMs) / 1000.0);
  loop->lastMs = now;
  if (loop->frame(app, seconds)) return;
  emscripten_cancel_main_loop();
  const int status = loop->finish(app);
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

// Hands the app to the page's animation frames.
int RunOnPage(PageLoop* paged) {
  loop = paged;
  // A browser that refused the store at start (private mode) is told at once, not at the first save.
  if (std::string refused = StoreSync::TakeProblem(); !refused.empty()) Warn(std::string_view(refused));
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  ApplySafeArea();
  ResumeSoundOnGestures();
  // Never returns: main() is left on the page's terms, the app living on in `loop`.
  emscripten_set_main_loop(Frame, 0, EM_TRUE);
  return 0;
}

}  // namespace

void AdjustOptions(AppOptions& options) {
  // The page's canvas is the display: named, as a desktop names its display in
  // the environment, so the window opens on it.
  setenv("SDL_VIDEODRIVER", "emscripten", 0);
  // A phone is taller than 9:16: the game fills it instead of showing bars.
  // Driven headless runs keep the logical screen their figures are written for.
  if (!options.headless) options.screenFit = ScreenFit::Extend;
}

int RunMainLoop(std::unique_ptr<App> app, const std::function<int(App&, int)>& finish) {
  auto step = [](App& running, float seconds) {
    running.Step(seconds);
    return !running.QuitRequested();
  };
  return RunOnPage(
      new PageLoop{std::move(app), step, [finish](App& ended) { return finish(ended, ended.ExitStatus()); }});
}

// A headless run has no page to show: it runs through at once, as on the
// desktop, and main() returns its status. A windowed one shows each of the
// script's frames and reads the page's events between them.
int RunDriven(std::unique_ptr<App> app, std::function<bool()> frame, std::function<int()> finish) {
  if (app->Options().headless) return RunDrivenThrough(std::move(app), std::move(frame), std::move(finish));
  auto step = [frame = std::move(frame)](App&, float) { return frame(); };
  return RunOnPage(
      new PageLoop{std::move(app), std::move(step), [finish = std::move(finish)](App&) { return finish(); }});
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

// The page's safe area in CSS pixels, at start and after every resize.
EMSCRIPTEN_KEEPALIVE void skybolt_set_safe_area(float top, float right, float bottom, float left) {
  rt::Platform::safeArea[0] = top;
  rt::Platform::safeArea[1] = right;
  rt::Platform::safeArea[2] = bottom;
  rt::Platform::safeArea[3] = left;
  if (rt::Platform::loop) rt::Platform::ApplySafeArea();
}

EMSCRIPTEN_KEEPALIVE void skybolt_flush() {
  rt::Platform::KeepProgress();
  EM_ASM({
    if (Module.skyboltSyncStore) Module.skyboltSyncStore();
  });
}

}  // extern "C"
