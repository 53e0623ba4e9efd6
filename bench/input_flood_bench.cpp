// A flood of window events during a run: 20,000 a second (in the mix a real
// flood gave: mostly motion, a click in eight) pushed into SDL's queue ahead of
// every frame, on SDL's display-less driver with the software renderer. The
// time per frame and the frames a second it allows show whether a flood can
// stop frames (the goal: 30 a second or more); SDL's queue and ours stay bounded.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "bench/BenchSupport.h"
#include "engine/app/App.h"
#include "engine/core/SceneManager.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameTypes.h"

namespace {

constexpr int kEventsPerSecond = 20'000;

void Push(Uint32 type, int x, int y) {
  SDL_Event e = skybench::MouseEvent(type, x, y);
  SDL_PushEvent(&e);
}

void BM_FrameUnderInputFlood(benchmark::State& state) {
  skybolt::RegisterGameTypes();
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  rt::AppOptions options = skybench::FreshOptions("input_flood_bench");
  options.headless = false;  // on the display-less driver
  {
    rt::App app(options);
    app.Start();
    app.Step(1.0f / 60);
    app.Store().SetInt("gameplaytutorial", 2);
    rt::SceneManager::LoadScene(3);
    for (int i = 0; i < 30; ++i) app.Step(1.0f / 60);
    // Events a frame at the frame rate the flood is measured against.
    const int perFrame = kEventsPerSecond / 30;
    int n = 0;
    double seconds = 0;
    for (auto _ : state) {
      for (int i = 0; i < perFrame; ++i, ++n) {
        const int x = 100 + n % 340, y = 300 + (n * 7) % 500;
        if (n % 16 == 0)
          Push(SDL_MOUSEBUTTONDOWN, x, y);
        else if (n % 16 == 8)
          Push(SDL_MOUSEBUTTONUP, x, y);
        else
          Push(SDL_MOUSEMOTION, x, y);
      }
      const skybench::Clock::time_point start = skybench::Clock::now();
      app.Step(1.0f / 60);
      seconds += skybench::Ms(skybench::Clock::now() - start) / 1000;
    }
    state.counters["frames_per_second"] = static_cast<double>(state.iterations()) / seconds;
    state.counters["waiting_events"] =
        SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  std::filesystem::remove_all(options.dataDir);
}
BENCHMARK(BM_FrameUnderInputFlood)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
