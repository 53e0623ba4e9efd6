#include "engine/app/Window.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/app/App.h"
#include "engine/app/WindowState.h"
#include "engine/core/AssetsFolder.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideFile.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyBindings.h"
#include "engine/render/Screen.h"
#include "engine/render/TextureCache.h"

namespace rt {

namespace {

// Whether the current GL context is drawn by the CPU (Mesa's llvmpipe and the
// like), which is what a machine without a GPU (or Xvfb) gives.
bool GlIsSoftware() {
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  const unsigned int kGlRenderer = 0x1F01;
  const char* name = reinterpret_cast<const char*>(getString(kGlRenderer));
  if (!name) return false;
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (std::strstr(name, soft)) return true;
  return false;
}

// The game's icon for the title bar and the task switcher, from its own art; a
// missing or unreadable file leaves the desktop's default icon.
void SetWindowIcon(SDL_Window* window) {
  std::string svg;
  if (!OutsideFile::Read(AssetsFolder::Path() / "sprites/ui/app_icon.svg", OutsideFile::kDataLimit, svg).Ok())
    return;
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return;
  constexpr int kIconPixels = 128;
  SDL_Surface* icon = IMG_LoadSizedSVG_RW(rw, kIconPixels, kIconPixels);
  SDL_RWclose(rw);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// SDL falls back to drivers that draw nowhere when there is no display; a
// window there would be invisible, so unless asked for by name they count as none.
bool HasDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  if (requested && std::strcmp(requested, driver) == 0) return true;
  return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0 &&
         std::strcmp(driver, "evdev") != 0;
}

// Without a display named in the environment SDL would try each backend in
// turn, and Wayland's client library complains on the terminal before the
// game can say what is wrong. A driver asked for by name is left to SDL.
bool DisplayNamed() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* v = std::getenv(variable); v && *v) return true;
  return false;
}

bool IsOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && std::strcmp(info.name, "opengl") == 0;
}

SDL_Renderer* CreateNamed(SDL_Window* window, const char* name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0)
      return SDL_CreateRenderer(window, i, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  return nullptr;
}

// Whether the machine has a GPU for OpenGL to draw with. Without one, OpenGL
// is Mesa's CPU rasteriser; SDL's own software renderer then starts a window
// in 1 ms instead of about 100 (loading the rasteriser and compiling its first
// shaders) and, writing straight into the window's shared memory on the main
// thread, draws our frames (unscaled copies, most of them) in less time while
// leaving the other cores free. Linux names each GPU under /dev/dri.
bool MachineHasGpu() {
#ifdef __linux__
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("card") || name.starts_with("renderD")) return true;
  }
  return false;
#else
  return true;
#endif
}

// The driver to ask for: the one named (by the caller or SDL_RENDER_DRIVER), or
// SDL's software renderer where OpenGL would be drawn by the CPU anyway.
std::string ChooseDriver(const std::string& requested) {
  if (!requested.empty()) return requested;
  if (const char* named = std::getenv("SDL_RENDER_DRIVER"); named && *named) return named;
  return MachineHasGpu() ? "" : "software";
}

constexpr uint64_t kFrameNanos = 16'666'667;
// 20,000 events a second are 667 a frame at 30 frames a second: this leaves
// room for six times that while reading them stays a small part of a frame.
constexpr int kMaxEventsPerFrame = 4096;
constexpr int kStopCheckMillis = 100;

// Whether a kept place still shows on one of the displays (one may be unplugged).
bool OnSomeDisplay(const WindowState& s) {
  SDL_Rect window{s.x, s.y, s.width, s.height};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect display, overlap;
    if (SDL_GetDisplayBounds(i, &display) == 0 && SDL_IntersectRect(&window, &display, &overlap) &&
        overlap.w >= 64 && overlap.h >= 64)
      return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<Window> Window::Open(App& app, const WindowOptions& options, std::string& error) {
  if (!DisplayNamed()) {
    error =
        "cannot open a window: no display found (DISPLAY and WAYLAND_DISPLAY are not set). Run with "
        "--headless";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window (") + SDL_GetError() + "); no display? Run with --headless";
    return nullptr;
  }
  if (!HasDisplay()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "cannot open a window: no display found. Run with --headless";
    return nullptr;
  }
  // High-density displays: the renderer draws at the real pixel size (DrawableSize).
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, width = options.width, height = options.height;
  bool fullscreen = options.fullscreen;
  std::string problem;
  if (std::optional<WindowState> kept = WindowState::Load(options.stateFile, problem)) {
    if (!options.sizeGiven) {
      width = kept->width;
      height = kept->height;
    }
    if (OnSomeDisplay(*kept)) x = kept->x, y = kept->y;
    fullscreen = fullscreen || kept->fullscreen;
  } else if (!problem.empty()) {
    Warn("{}", problem);
  }
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow("Skybolt", x, y, width, height, flags);
  if (!window) {
    error = std::string("cannot open a window (") + SDL_GetError() + "); no display? Run with --headless";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SetWindowIcon(window);
  std::unique_ptr<Window> w(new Window(app, window));
  w->stateFile_ = options.stateFile;
  w->windowedX_ = x == SDL_WINDOWPOS_CENTERED ? 0 : x;
  w->windowedY_ = y == SDL_WINDOWPOS_CENTERED ? 0 : y;
  w->windowedWidth_ = width;
  w->windowedHeight_ = height;
  w->NoteWindowedRect();
  // Controllers plugged in now or later arrive as device-added events.
  w->controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (w->controllers_) w->gamepads_ = std::make_unique<Gamepads>([](const InputEvent& e) { Queue(e); });
  if (!w->CreateRenderer(ChooseDriver(options.driver))) {
    error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
    return nullptr;
  }
  // A window's first present costs the display its own setup of the window's
  // pixels (18 ms under Xvfb at 1080 x 1920): paid here, before the first
  // frame, with the black the window shows until then anyway.
  SDL_SetRenderDrawColor(w->renderer_, 0, 0, 0, 255);
  SDL_RenderClear(w->renderer_);
  SDL_RenderPresent(w->renderer_);
  return w;
}

Window::Window(App& app, SDL_Window* window) : app_(app), window_(window) {}

Window::~Window() {
  if (window_ && !stateFile_.empty()) {
    NoteWindowedRect();
    WindowState kept{windowedX_, windowedY_, windowedWidth_, windowedHeight_, IsFullscreen()};
    std::string problem;
    if (!kept.Save(stateFile_, problem)) Warn("{}", problem);
  }
  gamepads_.reset();
  if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  cache_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::CreateRenderer(const std::string& driver) {
  if (driver == "software") {
    // Into the window's own pixels: by default SDL would present them through
    // an OpenGL texture, which costs the GL start-up and a copy per frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  } else {
    int index = -1;
    for (int i = 0; !driver.empty() && i < SDL_GetNumRenderDrivers(); ++i) {
      SDL_RendererInfo info;
      if (SDL_GetRenderDriverInfo(i, &info) == 0 && driver == info.name) index = i;
    }
    renderer_ = SDL_CreateRenderer(window_, index, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // A GPU machine whose OpenGL is drawn by the CPU all the same (a virtual
    // display, a missing driver): insist on "opengl" rather than whichever
    // accelerated driver SDL would try first, which on such a context is slower.
    if (renderer_ && driver.empty() && !IsOpenGl(renderer_) && GlIsSoftware()) {
      if (SDL_Renderer* gl = CreateNamed(window_, "opengl")) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = gl;
      }
    }
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) return false;
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer_, &info);
  driverName_ = info.name;
  // SDL's software renderer reports vsync but presents at once: it is paced here.
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && driverName_ != "software";
  cache_ = std::make_unique<TextureCache>(renderer_);
  return true;
}

void Window::DrawableSize(int& width, int& height) {
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) SDL_GetWindowSize(window_, &width, &height);
}

SDL_Surface* Window::PixelSurface() {
  // The software renderer draws into the window's own surface, which a resize
  // replaces: asked for each frame, never kept.
  return driverName_ == "software" ? SDL_GetWindowSurface(window_) : nullptr;
}

void Window::Present() {
  SDL_RenderPresent(renderer_);
  // Without vsync, pace to 60 frames a second rather than spin a core.
  if (!vsync_) Pace();
}

void Window::Hold() { Pace(); }

void Window::Pace() {
  uint64_t now = SDL_GetPerformanceCounter();
  uint64_t freq = SDL_GetPerformanceFrequency();
  if (lastPresent_) {
    uint64_t elapsed = (now - lastPresent_) * 1'000'000'000ull / freq;
    if (elapsed < kFrameNanos) SDL_Delay(static_cast<Uint32>((kFrameNanos - elapsed) / 1'000'000));
  }
  lastPresent_ = SDL_GetPerformanceCounter();
}

Vec2 Window::ToLogical(int x, int y) const {
  int ww = 1, wh = 1, pw = 1, ph = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (SDL_GetRendererOutputSize(renderer_, &pw, &ph) != 0) pw = ww, ph = wh;
  Vec2 pixel{x * static_cast<float>(pw) / (ww > 0 ? ww : 1), y * static_cast<float>(ph) / (wh > 0 ? wh : 1)};
  return Screen::MappingFor(pw, ph).ToLogical(pixel);
}

void Window::SetFullscreen(bool fullscreen) {
  SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::IsFullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::NoteWindowedRect() {
  const Uint32 state = SDL_GetWindowFlags(window_);
  if (state & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
  SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
  SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
}

void Window::Queue(const InputEvent& e) {
  if (auto* input = InputSystem::Current()) input->Enqueue(e);
}

// Reads what the platform has now, at most kMaxEventsPerFrame events: under a
// flood the rest wait for the next frame (SDL's own queue is bounded), so frames
// keep coming. Pointer motion costs nothing until the frame's last position is
// queued, just before any press, release or key that follows it.
void Window::PumpEvents() {
  SDL_PumpEvents();
  movedThisFrame_ = false;
  // Events held over from the last frame come first, in their order.
  const std::vector<SDL_Event> earlier = std::exchange(heldOver_, {});
  bool reading = Read(earlier.data(), static_cast<int>(earlier.size()));
  SDL_Event batch[128];
  for (int left = kMaxEventsPerFrame - static_cast<int>(earlier.size()); reading && left > 0;) {
    const int n = SDL_PeepEvents(batch, std::min(left, 128), SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (n <= 0) break;
    reading = Read(batch, n);
    left -= n;
  }
  QueueMotion();
}

bool Window::Read(const SDL_Event* events, int count) {
  for (int i = 0; i < count; ++i) {
    if (WaitsForNextFrame(events[i])) {
      heldOver_.insert(heldOver_.end(), events + i, events + count);
      return false;
    }
    HandleEvent(events[i]);
  }
  return true;
}

bool Window::WaitsForNextFrame(const SDL_Event& e) const {
  return liftWaitsForMove_ && e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT &&
         (motionPending_ || movedThisFrame_);
}

void Window::QueueMotion() {
  if (!motionPending_) return;
  motionPending_ = false;
  movedThisFrame_ = true;
  Queue({InputEvent::Type::PointerMove, ToLogical(motionX_, motionY_)});
}

void Window::HandleEvent(const SDL_Event& e) {
  using T = InputEvent::Type;
  if (gamepads_ && gamepads_->Handle(e)) return;
  switch (e.type) {
    case SDL_QUIT:
      app_.Quit(0);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) app_.Quit(0);
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) WaitWhileMinimised();
      if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        NoteWindowedRect();
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) app_.SetFocused(false);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) app_.SetFocused(true);
      break;
    // A phone build gets these instead of window minimise and restore.
    case SDL_APP_DIDENTERBACKGROUND:
      app_.SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      app_.SetPaused(false);
      break;
    case SDL_MOUSEBUTTONDOWN:
      QueueMotion();
      if (e.button.button == SDL_BUTTON_LEFT) Queue({T::PointerDown, ToLogical(e.button.x, e.button.y)});
      break;
    case SDL_MOUSEBUTTONUP:
      QueueMotion();
      if (e.button.button == SDL_BUTTON_LEFT) Queue({T::PointerUp, ToLogical(e.button.x, e.button.y)});
      break;
    case SDL_MOUSEMOTION:
      motionPending_ = true;
      motionX_ = e.motion.x;
      motionY_ = e.motion.y;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      QueueMotion();
      SDL_Keycode key = e.key.keysym.sym;
      bool down = e.type == SDL_KEYDOWN;
      Key mapped;
      if (down && !e.key.repeat &&
          (key == SDLK_F11 ||
           ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))) {
        SetFullscreen(!IsFullscreen());
      } else if (!e.key.repeat && KeyForKeyboard(key, e.key.keysym.mod, mapped)) {
        Queue({down ? T::KeyDown : T::KeyUp, {}, mapped});
      }
      break;
    }
    default:
      break;
  }
}

void Window::WaitWhileMinimised() {
  // As on a phone, nothing runs while the app is in the background. A stop
  // signal is looked for every so often: the wait would not see it otherwise.
  QueueMotion();
  app_.SetPaused(true);
  SDL_Event e;
  while (!app_.QuitRequested()) {
    if (App::StopSignal() != 0) {
      app_.Quit(128 + App::StopSignal());
      break;
    }
    if (!SDL_WaitEventTimeout(&e, kStopCheckMillis)) continue;
    if (e.type == SDL_QUIT) app_.Quit(0);
    if (e.type != SDL_WINDOWEVENT) continue;
    if (e.window.event == SDL_WINDOWEVENT_CLOSE) app_.Quit(0);
    bool back = e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                e.window.event == SDL_WINDOWEVENT_MAXIMIZED || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
    if (back && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) break;
  }
  app_.SetPaused(false);
  // The wait may have swallowed the focus event.
  app_.SetFocused((SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0);
  lastPresent_ = 0;
}

}  // namespace rt
