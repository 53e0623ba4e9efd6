// What a frame of the endless run costs: the shipped game_play_random scene in
// flight (HUD, hearts, score board, the chosen jet and whatever the scene holds),
// reached through the splash as a player gets there.
// - Headless: one App::Step, no rendering (the budget is 30 µs of CPU).
// - Software: the same step plus drawing the frame with SDL's software renderer
//   at 1080 x 1920, to set beside render_bench's BM_PlainSdl/1080.
// - Window: under a display (xvfb-run), a real window with SDL's software
//   renderer at 1080 x 1920, presented every frame.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/TextureCache.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameTypes.h"

namespace {

constexpr int kEndlessScene = 3;

// A later run of the endless mode, a few seconds in.
std::unique_ptr<rt::App> StartEndlessRun() {
  skybolt::RegisterGameTypes();
  rt::AppOptions o;
  o.headless = true;
  o.seed = 1;
  o.startScene = 0;
  o.dataDir = std::filesystem::temp_directory_path() / ("gameplay-bench-" + std::to_string(::getpid()));
  std::error_code ignored;  // a fresh install each time
  std::filesystem::remove_all(o.dataDir, ignored);
  auto app = std::make_unique<rt::App>(o);
  rt::Device::SetNetworkOverride(rt::NetworkReachability::ReachableViaLocalAreaNetwork);
  if (!app->Start()) return nullptr;
  app->Step();  // the splash writes the first-run defaults
  rt::KeyValueStore::Current()->SetInt("gameplaytutorial", 2);
  rt::SceneManager::LoadScene(kEndlessScene);
  for (int i = 0; i < 180; ++i) app->Step();
  return app;
}

void BM_EndlessFrameHeadless(benchmark::State& state) {
  auto app = StartEndlessRun();
  if (!app) return state.SkipWithError("the endless scene did not start");
  for (auto _ : state) app->Step();
}
BENCHMARK(BM_EndlessFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_EndlessFrameSoftware(benchmark::State& state) {
  auto app = StartEndlessRun();
  if (!app) return state.SkipWithError("the endless scene did not start");
  rt::SoftwareTarget target(1080, 1920);
  rt::RenderSystem* render = rt::RenderSystem::Current();
  render->DrawFrame(target);  // the first draw rasterises the art
  for (auto _ : state) {
    app->Step();
    render->DrawFrame(target);
  }
}
BENCHMARK(BM_EndlessFrameSoftware)->Unit(benchmark::kMillisecond);

void BM_EndlessFrameWindowSoftware(benchmark::State& state) {
  if (!std::getenv("DISPLAY") || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return state.SkipWithError("no display (run under xvfb-run)");
  auto app = StartEndlessRun();
  if (!app) return state.SkipWithError("the endless scene did not start");
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1080, 1920, 0);
  SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!r) {
    if (window) SDL_DestroyWindow(window);
    return state.SkipWithError("no software renderer for a window");
  }
  {
    struct WindowTarget : rt::RenderTarget {
      SDL_Renderer* r;
      rt::TextureCache textures;
      explicit WindowTarget(SDL_Renderer* rr) : r(rr), textures(rr) {}
      SDL_Renderer* renderer() override { return r; }
      rt::TextureCache& cache() override { return textures; }
      void DrawableSize(int& w, int& h) override { SDL_GetRendererOutputSize(r, &w, &h); }
      void Present() override { SDL_RenderPresent(r); }
    } target(r);
    rt::RenderSystem* render = rt::RenderSystem::Current();
    render->DrawFrame(target);
    target.Present();
    for (auto _ : state) {
      app->Step();
      render->DrawFrame(target);
      target.Present();
    }
  }
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
}
BENCHMARK(BM_EndlessFrameWindowSoftware)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
