// Seeded autopilot runs of 300 s of game time, endless and level mode, the way a
// player gets there (splash, then the run) and played through the pointer: the
// cost of a frame (median, 99th percentile, maximum; the frames that load a
// scene again after a lost run or a won level are counted apart), the wall time of the
// whole run and the heap allocations per frame once the run is in its steady
// state. Headless, and windowed at 540 x 960 and 1080 x 1920 with the renderer
// the window picks; the windowed runs need a display (bench/frame_cost.sh runs
// them under Xvfb) and are skipped without one.
//
// Windowed frames are stepped at exactly 1/60 s of game time, as headless ones,
// so both play the same run. What the frame costs is measured without waiting
// for the display: vsync is switched off and the window's pacing to 60 frames a
// second (a sleep) is left out, as both are idle time, not cost (what they add
// to the feel is measured by input_latency_bench). The time the present call
// itself takes is reported apart.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BenchSupport.h"
#include "engine/app/App.h"
#include "engine/app/Window.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameTypes.h"
#include "game/autopilot/Autopilot.h"

namespace {

using skybench::Clock;
using skybench::Ms;
using skybench::Quantile;
using skybench::ThreadCpuSeconds;
using skybench::UnpacedWindow;

constexpr int kFps = 60;
constexpr int kSeconds = 300;
constexpr int kSteadyFrom = 30 * kFps;  // past the first enemies, sprites and caches

// Counts scene switches (a Restart, a next level), so the frames that load a
// scene can be told apart from the frames of play.
class SceneLoads : public rt::Subsystem {
 public:
  const char* Name() const override { return "bench scene loads"; }
  void OnSceneLoaded() override { ++count; }
  int count = 0;
};

// SKYBOLT_BENCH_SLOW_TRACE=1: each frame over 16.7 ms on standard error, with
// where it was and the art it had to make or wait for.
void TraceSlowFrame(UnpacedWindow& target, double ms, double presentBefore) {
  std::string art;
  for (const rt::TextureCache::LateArt& a : target.cache().TakeLateArt())
    art += fmt::format(" {} {}x{} {:.1f} ms{};", a.path.substr(a.path.rfind('/') + 1), a.width, a.height,
                       a.ms, a.waited ? " (waited)" : "");
  fmt::print(stderr, "slow {:.1f} ms frame {} {} (present {:.1f}){}\n", ms, rt::Time::frameCount,
             rt::SceneManager::GetActiveScene().name, target.presentMs - presentBefore, art);
}

// state.range: 0 the scene (3 endless, 4 level), 1 and 2 the window's size (0: headless).
void BM_AutopilotRun300s(benchmark::State& state) {
  skybolt::RegisterGameTypes();
  const int scene = static_cast<int>(state.range(0));
  const int width = static_cast<int>(state.range(1));
  const int height = static_cast<int>(state.range(2));
  const bool windowed = width > 0;
  if (windowed && !skybench::HasDisplay(state)) return;
  for (auto _ : state) {
    rt::App app(skybench::FreshOptions("autopilot_frame_bench", width, height));
    std::unique_ptr<UnpacedWindow> target;
    if (windowed) {
      rt::Window* window = app.Get<rt::Window>();
      if (!window) {
        state.SkipWithError("the window did not open");
        return;
      }
      target = std::make_unique<UnpacedWindow>(*window);
      app.Get<rt::RenderSystem>()->SetWindowTarget(target.get());
      state.SetLabel(window->DriverName());
    }
    SceneLoads* loads = app.Add(std::make_unique<SceneLoads>());
    app.Start();
    app.Step(1.0f / kFps);  // the splash writes the first-run defaults
    app.Store().SetInt("gameplaytutorial", 2);
    skybolt::Autopilot::engaged = true;
    skybolt::Autopilot::replay = true;  // a lost run starts again, a won level goes on
    rt::SceneManager::LoadScene(scene);

    std::vector<double> frameMs, loadMs, workMs;
    frameMs.reserve(kSeconds * kFps);
    int64_t steadyAllocations = 0, steadyFrameAllocations = 0, steadyPlayFrames = 0;
    const Clock::time_point runStart = Clock::now();
    const double runCpuStart = ThreadCpuSeconds();
    for (int frame = 0; frame < kSeconds * kFps; ++frame) {
      const int64_t allocationsBefore = skybench::Allocations();
      const int64_t frameAllocationsBefore = skybench::ThreadAllocations();
      const int loadsBefore = loads->count;
      const double presentBefore = target ? target->presentMs : 0;
      const double heldBefore = target ? target->heldMs : 0;
      const Clock::time_point begin = Clock::now();
      app.Step(1.0f / kFps);
      const double ms = Ms(Clock::now() - begin) - (target ? target->heldMs - heldBefore : 0);
      (loads->count == loadsBefore ? frameMs : loadMs).push_back(ms);
      if (target && ms > 16.7 && std::getenv("SKYBOLT_BENCH_SLOW_TRACE"))
        TraceSlowFrame(*target, ms, presentBefore);
      if (target && loads->count == loadsBefore) workMs.push_back(ms - (target->presentMs - presentBefore));
      if (frame >= kSteadyFrom) {
        steadyAllocations += skybench::Allocations() - allocationsBefore;
        if (loads->count == loadsBefore) {
          steadyFrameAllocations += skybench::ThreadAllocations() - frameAllocationsBefore;
          ++steadyPlayFrames;
        }
      }
    }
    state.counters["run_wall_s"] = std::chrono::duration<double>(Clock::now() - runStart).count();
    state.counters["run_cpu_s"] = ThreadCpuSeconds() - runCpuStart;
    state.counters["frame_median_ms"] = Quantile(frameMs, 0.5);
    state.counters["frame_p99_ms"] = Quantile(frameMs, 0.99);
    state.counters["frame_max_ms"] = *std::max_element(frameMs.begin(), frameMs.end());
    state.counters["scene_loads"] = static_cast<double>(loadMs.size());
    if (!loadMs.empty()) {
      state.counters["load_frame_max_ms"] = *std::max_element(loadMs.begin(), loadMs.end());
      state.counters["load_frames_total_ms"] = std::accumulate(loadMs.begin(), loadMs.end(), 0.0);
    }
    // The whole process over every frame, and the frame's own thread over the
    // frames of play: the store's writer saves in the background meanwhile, off
    // the frame, and a frame that loads a scene builds it anew.
    state.counters["allocs_per_frame"] =
        static_cast<double>(steadyAllocations) / static_cast<double>(kSeconds * kFps - kSteadyFrom);
    state.counters["frame_allocs_per_frame"] = static_cast<double>(steadyFrameAllocations) /
                                               static_cast<double>(std::max<int64_t>(1, steadyPlayFrames));
    if (target) {
      state.counters["present_mean_ms"] = target->presentMs / (kSeconds * kFps);
      state.counters["before_present_p99_ms"] = Quantile(workMs, 0.99);
    }
  }
}

// The autopilot's own share of a frame: the same headless runs, with its
// Update called by the benchmark (the world's call switched off) so that only
// its looking, planning and finger are timed and counted.
void BM_AutopilotDecision300s(benchmark::State& state) {
  skybolt::RegisterGameTypes();
  const int scene = static_cast<int>(state.range(0));
  for (auto _ : state) {
    rt::App app(skybench::FreshOptions("autopilot_frame_bench"));
    app.Start();
    app.Step(1.0f / kFps);
    app.Store().SetInt("gameplaytutorial", 2);
    skybolt::Autopilot::engaged = true;
    skybolt::Autopilot::replay = true;
    rt::SceneManager::LoadScene(scene);
    std::vector<double> decisionMs;
    decisionMs.reserve(kSeconds * kFps);
    int64_t steadyAllocations = 0;
    for (int frame = 0; frame < kSeconds * kFps; ++frame) {
      app.Step(1.0f / kFps);
      skybolt::Autopilot* pilot = rt::World::Current().FindObjectOfType<skybolt::Autopilot>();
      if (!pilot) continue;
      if (pilot->enabled()) pilot->SetEnabled(false);
      const int64_t allocationsBefore = skybench::Allocations();
      const Clock::time_point begin = Clock::now();
      pilot->Update();
      decisionMs.push_back(Ms(Clock::now() - begin));
      if (frame >= kSteadyFrom) steadyAllocations += skybench::Allocations() - allocationsBefore;
    }
    state.counters["decision_median_ms"] = Quantile(decisionMs, 0.5);
    state.counters["decision_p99_ms"] = Quantile(decisionMs, 0.99);
    state.counters["decision_max_ms"] = *std::max_element(decisionMs.begin(), decisionMs.end());
    state.counters["allocs_per_frame"] =
        static_cast<double>(steadyAllocations) / static_cast<double>(kSeconds * kFps - kSteadyFrom);
  }
}

}  // namespace

BENCHMARK(BM_AutopilotDecision300s)
    ->ArgName("scene")
    ->Arg(3)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_AutopilotRun300s)
    ->ArgNames({"scene", "width", "height"})
    ->Args({3, 0, 0})
    ->Args({4, 0, 0})
    ->Args({3, 540, 960})
    ->Args({4, 540, 960})
    ->Args({3, 1080, 1920})
    ->Args({4, 1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_MAIN();
