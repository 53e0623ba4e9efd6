#pragma once
// What the app-level benchmarks share: an app of their own (a data folder per
// process, the window's size written where the game reads it), the window's
// target presented without vsync or pacing, and the figures they report
// (memory figures: bench/MemoryBreakdown.h).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/Window.h"
#include "engine/app/WindowState.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextureCache.h"

namespace skybench {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The value at q (0 to 1) of the sorted values, the lower one between two; 0 for none.
inline double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1))];
}

// CPU time of this thread: what a run costs, whatever else the machine runs.
inline double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A left-button mouse event (motion, press or release) at window coordinates,
// as SDL would report it.
inline SDL_Event MouseEvent(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// False, with the benchmark skipped, when there is no display to open a window on.
inline bool HasDisplay(benchmark::State& state) {
  if (std::getenv("DISPLAY")) return true;
  state.SkipWithError("no display; bench/frame_cost.sh runs this under Xvfb");
  return false;
}

// Seeded options with a fresh data folder of this process's own (runs side by
// side, one per display, must not share one). With a size, the window opens
// at it: it is written where the game keeps the player's window.
inline rt::AppOptions FreshOptions(const std::string& bench, int width = 0, int height = 0) {
  rt::AppOptions options;
  options.headless = width == 0;
  options.seed = 7;
  options.dataDir = std::filesystem::temp_directory_path() / fmt::format("skybolt_{}_{}", bench, getpid());
  std::filesystem::remove_all(options.dataDir);
  if (width > 0) {
    rt::WindowState window;
    window.width = width;
    window.height = height;
    std::string problem;
    std::filesystem::create_directories(options.dataDir / "config");
    window.Save(options.dataDir / "config" / "window.json", problem);
  }
  return options;
}

// The window's own target, presented without vsync and without the window's
// 60 fps pacing: both are idle time, not a frame's cost. The time each present
// takes is added up.
class UnpacedWindow : public rt::RenderTarget {
 public:
  explicit UnpacedWindow(rt::Window& window) : window_(window) { SDL_RenderSetVSync(window.renderer(), 0); }
  SDL_Renderer* renderer() override { return window_.renderer(); }
  rt::TextureCache& cache() override { return window_.cache(); }
  void DrawableSize(int& width, int& height) override { window_.DrawableSize(width, height); }
  SDL_Surface* PixelSurface() override { return window_.PixelSurface(); }
  void Present() override {
    const Clock::time_point begin = Clock::now();
    SDL_RenderPresent(window_.renderer());
    presentMs += Ms(Clock::now() - begin);
  }
  // A frame held after a scene load (the window keeps its picture until the
  // new scene's first art is made) waits as the window would, so the workers
  // get the time they would have in play; the wait is not the frame's cost.
  void Hold() override {
    const Clock::time_point begin = Clock::now();
    SDL_Delay(16);
    heldMs += Ms(Clock::now() - begin);
    ++held;
  }
  rt::Window& window() { return window_; }
  double presentMs = 0;
  double heldMs = 0;
  int held = 0;

 private:
  rt::Window& window_;
};

}  // namespace skybench
