#pragma once
// Window: the desktop window backend. A portrait window (540 x 960 by default,
// resizable) showing the letterboxed logical screen; F11 and Alt+Enter toggle
// fullscreen; closing it quits; minimising it sends the app to the background
// until it is restored. Its SDL events become the runtime's input events.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/Subsystem.h"
#include "engine/input/InputEvent.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screen.h"

namespace rt {

class App;

struct WindowOptions {
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  // A render driver by SDL name ("opengl", "software"); "" picks the accelerated
  // one with vsync, OpenGL when the machine has no GPU (faster, see Window.cpp).
  std::string driver;
};

class Window : public Subsystem, public RenderTarget, public InputEventSource {
 public:
  // Opens the window, or returns nullptr with `error` saying why.
  static std::unique_ptr<Window> Open(App& app, const WindowOptions& options, std::string& error);
  ~Window() override;

  const char* Name() const override { return "window"; }
  SDL_Renderer* renderer() override { return renderer_; }
  TextureCache& cache() override { return *cache_; }
  void DrawableSize(int& width, int& height) override;
  void Present() override;
  void PumpEvents() override;

  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const;
  // The SDL render driver in use ("opengl", "software", ...).
  const std::string& DriverName() const { return driverName_; }
  // Window coordinates (as SDL reports the mouse) -> logical pixels.
  Vec2 ToLogical(int x, int y) const;

 private:
  Window(App& app, SDL_Window* window);
  bool CreateRenderer(const std::string& driver);
  void HandleEvent(const SDL_Event& e);
  void WaitWhileMinimised();
  void Queue(const InputEvent& e);

  App& app_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TextureCache> cache_;
  std::string driverName_;
  bool vsync_ = false;
  uint64_t lastPresent_ = 0;
};

}  // namespace rt
