// Start-up costs: the first-run defaults written into the store, and a whole
// headless splash (8.7 s of game time) from launch to the main menu.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/app/App.h"
#include "engine/core/SceneManager.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameTypes.h"
#include "game/core/PlayerPrefManager.h"

namespace {

std::filesystem::path BenchDir() { return std::filesystem::temp_directory_path() / "skybolt_splash_bench"; }

rt::AppOptions Options(int startScene) {
  rt::AppOptions options;
  options.headless = true;
  options.seed = 1;
  options.startScene = startScene;
  options.dataDir = BenchDir();
  return options;
}

// In memory, plus handing the save to the writer thread.
void BM_FirstRunDefaults(benchmark::State& state) {
  skybolt::RegisterGameTypes();
  std::filesystem::remove_all(BenchDir());
  rt::App app(Options(0));
  app.Start();
  auto* prefs = skybolt::PlayerPrefManager::Instance();
  for (auto _ : state) {
    rt::KeyValueStore::Current()->DeleteAll();
    prefs->InitThePlayerPrefsForFirstTime();
  }
}

void BM_SplashToMainMenu(benchmark::State& state) {
  skybolt::RegisterGameTypes();
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(BenchDir());
    state.ResumeTiming();
    rt::App app(Options(0));
    app.Start();
    while (rt::SceneManager::GetActiveScene().buildIndex == 0 && !app.QuitRequested()) {
      app.Step();
      ++frames;
    }
  }
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["per_frame"] = benchmark::Counter(static_cast<double>(frames),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_FirstRunDefaults)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SplashToMainMenu)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
