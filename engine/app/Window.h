#pragma once
// Window: the desktop window backend. A portrait window (540 x 960 by default,
// resizable) showing the letterboxed logical screen; F11 and Alt+Enter toggle
// fullscreen; closing it quits; minimising it sends the app to the background
// until it is restored. Its SDL events become the runtime's input events: the
// mouse is the finger; keys and game controllers (hot-plugged) are mapped onto
// rt::Key (see InputEvent.h) and the left stick.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/input/Gamepads.h"
#include "engine/input/InputEvent.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screen.h"

namespace rt {

class App;

struct WindowOptions {
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  bool sizeGiven = false;  // --screen: width x height win over a kept size
  // A render driver by SDL name ("opengl", "software"); "" picks the accelerated
  // one with vsync, OpenGL when the machine has no GPU (faster, see Window.cpp).
  std::string driver;
  // Where the window's size, place and fullscreen state are kept between starts
  // (empty: not kept). --fullscreen wins over a kept windowed state.
  std::filesystem::path stateFile;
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
  SDL_Surface* PixelSurface() override;
  void Present() override;
  void Hold() override;
  void PumpEvents() override;

  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const;
  // The SDL render driver in use ("opengl", "software", ...).
  const std::string& DriverName() const { return driverName_; }
  // Whether presenting waits for the display; otherwise Present paces to 60 a second.
  bool Vsync() const { return vsync_; }
  // Window coordinates (as SDL reports the mouse) -> logical pixels.
  Vec2 ToLogical(int x, int y) const;
  // A lift often comes in the frame of the pointer's last move (a quick flick,
  // a slow frame, a touch screen's coalesced events); read together, what the
  // pointer drags stops short of where it let go by that move. So by default
  // such a lift and what follows it wait for the next frame; off reads it at once.
  void SetLiftWaitsForMove(bool waits) { liftWaitsForMove_ = waits; }

 private:
  Window(App& app, SDL_Window* window);
  bool CreateRenderer(const std::string& driver);
  void HandleEvent(const SDL_Event& e);
  // Handles events in order until one must wait for the next frame, which is
  // kept with the rest for it; returns whether all were handled.
  bool Read(const SDL_Event* events, int count);
  bool WaitsForNextFrame(const SDL_Event& e) const;
  void WaitWhileMinimised();
  static void Queue(const InputEvent& e);
  // Waits out the rest of a 60th of a second since the last frame.
  void Pace();
  // Queues the pointer's latest position, if it moved since the last queued event.
  void QueueMotion();
  // Notes the window's place and size while it is windowed (kept at quit).
  void NoteWindowedRect();

  App& app_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TextureCache> cache_;
  std::string driverName_;
  bool vsync_ = false;
  bool controllers_ = false;            // the game-controller subsystem is ours to quit
  std::unique_ptr<Gamepads> gamepads_;  // open controllers, hot-plugged
  std::filesystem::path stateFile_;
  int windowedX_ = 0, windowedY_ = 0, windowedWidth_ = 0, windowedHeight_ = 0;
  uint64_t lastPresent_ = 0;
  bool motionPending_ = false;
  int motionX_ = 0, motionY_ = 0;  // window coordinates of the latest motion
  bool movedThisFrame_ = false;    // a motion was queued in this frame's events
  bool liftWaitsForMove_ = true;
  std::vector<SDL_Event> heldOver_;  // read, left for the next frame
};

}  // namespace rt
