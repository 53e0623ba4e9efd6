// A seeded 300 s endless run, headless, with the jet kept alive (shield and
// grace period held on) and the spawner, emitters, fireballs and effects all
// running: the cost of each frame, the objects alive at the peak, and the heap
// allocations per frame once the run is in its steady state.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/app/App.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameTypes.h"
#include "game/core/GameManager.h"
#include "game/gameplay/PlayerController.h"

namespace {

constexpr int kFps = 60;
constexpr int kSeconds = 300;
constexpr int kSteadyFrom = 30 * kFps;  // past the first formations and caches

rt::AppOptions Options() {
  rt::AppOptions options;
  options.headless = true;
  options.seed = 7;
  options.startScene = 3;  // game_play_random
  options.dataDir = std::filesystem::temp_directory_path() / "skybolt_endless_bench";
  return options;
}

// CPU time of this thread: what a frame costs, whatever else the machine runs.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void KeepTheJetAlive() {
  skybolt::PlayerController::isShieldEnable = true;
  skybolt::PlayerController::isPlayerRevive = true;  // fireballs go through the shield
  skybolt::PlayerController::IsJetActive(true);
}

void BM_EndlessRun300s(benchmark::State& state) {
  skybolt::RegisterGameTypes();
  for (auto _ : state) {
    std::filesystem::remove_all(Options().dataDir);
    rt::App app(Options());
    app.Store().SetInt("gameplaytutorial", 2);  // a later run: the spawners start by themselves
    rt::GameObject* state_ = rt::World::Current().CreateObject("GameManager");
    state_->AddComponent<skybolt::GameManager>();
    app.Start();

    std::vector<double> frameMs, frameCpuMs;
    frameMs.reserve(kSeconds * kFps);
    frameCpuMs.reserve(kSeconds * kFps);
    size_t peakObjects = 0;
    int64_t steadyAllocations = 0;
    // One reading of each clock per frame, shared by the frame that ends and the
    // one that begins: the CPU clock is a system call, and the run's own cost
    // is what is measured.
    auto runStart = std::chrono::steady_clock::now();
    double runCpuStart = ThreadCpuSeconds();
    auto begin = runStart;
    double cpuBegin = runCpuStart;
    for (int frame = 0; frame < kSeconds * kFps; ++frame) {
      KeepTheJetAlive();
      int64_t allocationsBefore = skybench::ThreadAllocations();
      app.Step();
      if (frame >= kSteadyFrom) steadyAllocations += skybench::ThreadAllocations() - allocationsBefore;
      peakObjects = std::max(peakObjects, rt::World::Current().LiveObjectCount());
      auto end = std::chrono::steady_clock::now();
      double cpuEnd = ThreadCpuSeconds();
      frameMs.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
      frameCpuMs.push_back((cpuEnd - cpuBegin) * 1e3);
      begin = end;
      cpuBegin = cpuEnd;
    }
    double wallSeconds = std::chrono::duration<double>(begin - runStart).count();
    double cpuSeconds = cpuBegin - runCpuStart;

    // Wall-clock frames (what a player waits) and CPU frames (what the frame
    // costs; a loaded machine stretches the first, not the second).
    auto quantiles = [&](std::vector<double> sorted, const char* prefix) {
      std::sort(sorted.begin(), sorted.end());
      auto at = [&](double q) {
        return sorted[static_cast<size_t>(q * static_cast<double>(sorted.size() - 1))];
      };
      state.counters[std::string(prefix) + "_median_ms"] = at(0.5);
      state.counters[std::string(prefix) + "_p99_ms"] = at(0.99);
      state.counters[std::string(prefix) + "_max_ms"] = sorted.back();
    };
    quantiles(frameMs, "frame");
    quantiles(frameCpuMs, "frame_cpu");
    state.counters["run_wall_s"] = wallSeconds;
    state.counters["run_cpu_s"] = cpuSeconds;
    state.counters["peak_objects"] = static_cast<double>(peakObjects);
    state.counters["allocs_per_frame"] =
        static_cast<double>(steadyAllocations) / static_cast<double>(kSeconds * kFps - kSteadyFrom);
  }
}

}  // namespace

BENCHMARK(BM_EndlessRun300s)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
