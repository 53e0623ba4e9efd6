// Many times an endless moment's crowd: the seeded endless run, flown by the
// autopilot with its shield held on, where every formation the spawner makes
// comes with `crowd - 1` copies of itself, set beside and above it. Over the
// busy stretch of the run (kFrom to kTo seconds) it reports the contact step
// (one fixed physics step: shapes, pairs, delivery of every contact) and, in a
// 1080 x 1920 window (bench/frame_cost.sh runs it under Xvfb), the draw of a
// frame (drawn and presented without vsync or pacing): the median and 99th
// percentile, the volumes, touching pairs and drawn objects on average, and
// the cost per volume-or-pair and per drawn object, which should stay flat as
// the crowd grows. Headless the step is timed alone; windowed, both. The 99th
// percentiles are given in this thread's CPU time too, which a busy machine
// stretches less than the wall clock (the X server's share of a present is
// not in it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameTypes.h"
#include "game/autopilot/Autopilot.h"
#include "game/effects/ParentStoreChildCount.h"
#include "game/enemies/EnemyBase.h"
#include "game/gameplay/PlayerController.h"

namespace {

using skybench::Clock;
using skybench::Ms;
constexpr int kFps = 60;
constexpr int kEndlessScene = 3;
constexpr int kFrom = 90, kTo = 110;  // seconds of the run: formations of the later phases, big enemies

// A formation is a parent that counts its children (the last enemy takes it
// away) and holds enemies.
bool IsFormation(const rt::GameObject& object) {
  if (object.transform().parent() || !object.GetComponent<skybolt::ParentStoreChildCount>()) return false;
  for (const rt::Transform* child : object.transform().children())
    if (child->gameObject().GetComponent<skybolt::EnemyBase>()) return true;
  return false;
}

// Copies each new formation `crowd - 1` times, in a grid of four columns
// beside it and rows above it, so that copies meet their neighbours as a
// crowded formation does.
class FormationCopier {
 public:
  explicit FormationCopier(int crowd) : crowd_(crowd) {}
  void AfterFrame() {
    const std::vector<rt::GameObject*>& objects = rt::World::Current().Objects();
    fresh_.clear();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
      rt::GameObject* object = *it;
      if (!object) continue;
      if (object->CreationIndex() <= seen_) break;
      if (IsFormation(*object)) fresh_.push_back(object);
    }
    for (rt::GameObject* formation : fresh_) {
      const rt::Vec3 at = formation->transform().position();
      for (int copy = 1; copy < crowd_; ++copy) {
        const int column = kColumns[copy % 4], row = copy / 4;
        const rt::Vec3 offset{kColumnStep * static_cast<float>(column), kRowStep * static_cast<float>(row),
                              0};
        rt::GameObject* made = rt::Instantiate(*formation, at + offset);
        // A formation puts itself where its data says when it wakes.
        if (made) made->transform().SetPosition(at + offset);
      }
    }
    // The copies are not formations to copy again.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
      if (*it) {
        seen_ = std::max(seen_, (*it)->CreationIndex());
        break;
      }
  }

 private:
  static constexpr int kColumns[4] = {0, 1, -1, 2};            // in column steps from the formation
  static constexpr float kColumnStep = 0.7f, kRowStep = 1.6f;  // world units; an enemy is about 1 across
  int crowd_;
  uint64_t seen_ = 0;
  std::vector<rt::GameObject*> fresh_;
};

// Times the physics phase of frames that take one fixed step: the pending
// starts are run ahead of the clock (the app would run them just there), so
// only the step is inside it.
class StepClock : public rt::Subsystem {
 public:
  const char* Name() const override { return "bench step clock"; }
  void Run(rt::Phase phase) override {
    rt::PhysicsWorld* physics = rt::PhysicsWorld::Current();
    if (phase == rt::Phase::Input) {
      rt::World::Current().RunPendingStarts();
      stepsBefore_ = physics->StepCount();
      cpuBegin_ = skybench::ThreadCpuSeconds();
      begin_ = Clock::now();
    } else if (phase == rt::Phase::Physics) {
      const double ms = Ms(Clock::now() - begin_);
      const double cpuMs = 1e3 * (skybench::ThreadCpuSeconds() - cpuBegin_);
      if (!timing || physics->StepCount() != stepsBefore_ + 1) return;
      stepMs.push_back(ms);
      stepCpuMs.push_back(cpuMs);
      volumes += static_cast<double>(physics->ColliderCount());
      pairs += static_cast<double>(physics->PairCount());
    }
  }
  bool timing = false;
  std::vector<double> stepMs, stepCpuMs;  // wall time, and this thread's CPU time
  double volumes = 0, pairs = 0;          // summed over the timed steps

 private:
  uint64_t stepsBefore_ = 0;
  double cpuBegin_ = 0;
  Clock::time_point begin_;
};

// Draws and presents each frame in the window itself, timed, in place of the
// render system's own call.
class DrawClock : public rt::Subsystem {
 public:
  DrawClock(rt::RenderSystem& render, skybench::UnpacedWindow& target) : render_(render), target_(target) {}
  const char* Name() const override { return "bench draw clock"; }
  void Run(rt::Phase phase) override {
    if (phase != rt::Phase::Render || !drawing) return;
    const double cpuBegin = skybench::ThreadCpuSeconds();
    const Clock::time_point begin = Clock::now();
    render_.DrawFrame(target_);
    target_.Present();
    if (!timing) return;
    drawMs.push_back(Ms(Clock::now() - begin));
    drawCpuMs.push_back(1e3 * (skybench::ThreadCpuSeconds() - cpuBegin));
    drawn += static_cast<double>(rt::Renderer::Enabled().size());
  }
  bool drawing = false, timing = false;
  std::vector<double> drawMs, drawCpuMs;
  double drawn = 0;  // summed over the timed frames

 private:
  rt::RenderSystem& render_;
  skybench::UnpacedWindow& target_;
};

// state.range: 0 the crowd (1 is the run as it is), 1 whether windowed.
void BM_Crowd(benchmark::State& state) {
  skybolt::RegisterGameTypes();
  const int crowd = static_cast<int>(state.range(0));
  const bool windowed = state.range(1) != 0;
  if (windowed && !skybench::HasDisplay(state)) return;
  for (auto _ : state) {
    rt::App app(windowed ? skybench::FreshOptions("crowd_bench", 1080, 1920)
                         : skybench::FreshOptions("crowd_bench"));
    std::unique_ptr<skybench::UnpacedWindow> target;
    DrawClock* draw = nullptr;
    if (windowed) {
      rt::Window* window = app.Get<rt::Window>();
      if (!window) {
        state.SkipWithError("the window did not open");
        return;
      }
      target = std::make_unique<skybench::UnpacedWindow>(*window);
      rt::RenderSystem* render = app.Get<rt::RenderSystem>();
      render->SetWindowTarget(nullptr);  // drawn by the clock, and only once the stretch is near
      draw = app.Add(std::make_unique<DrawClock>(*render, *target));
    }
    StepClock* step = app.Add(std::make_unique<StepClock>());
    app.Start();
    app.Step(1.0f / kFps);  // the splash writes the first-run defaults
    app.Store().SetInt("gameplaytutorial", 2);
    skybolt::Autopilot::engaged = true;
    rt::SceneManager::LoadScene(kEndlessScene);
    FormationCopier copier(crowd);
    for (int frame = 0; frame < kTo * kFps; ++frame) {
      skybolt::PlayerController::isShieldEnable = true;
      skybolt::PlayerController::isPlayerRevive = true;
      step->timing = frame >= kFrom * kFps;
      if (draw) {
        draw->drawing = frame >= (kFrom - 2) * kFps;  // the art of the stretch made first
        draw->timing = step->timing;
      }
      app.Step(1.0f / kFps);
      copier.AfterFrame();
    }
    const std::vector<double>& steps = step->stepMs;
    const double timedSteps = static_cast<double>(std::max<size_t>(1, steps.size()));
    const double volumes = step->volumes / timedSteps, pairs = step->pairs / timedSteps;
    const double stepMedian = skybench::Quantile(steps, 0.5);
    state.counters["volumes"] = volumes;
    state.counters["pairs"] = pairs;
    state.counters["step_median_ms"] = stepMedian;
    state.counters["step_p99_ms"] = skybench::Quantile(steps, 0.99);
    state.counters["step_cpu_p99_ms"] = skybench::Quantile(step->stepCpuMs, 0.99);
    state.counters["step_ns_per_volume_or_pair"] = 1e6 * stepMedian / std::max(1.0, volumes + pairs);
    if (draw) {
      const double frames = static_cast<double>(std::max<size_t>(1, draw->drawMs.size()));
      const double drawn = draw->drawn / frames, drawMedian = skybench::Quantile(draw->drawMs, 0.5);
      state.counters["drawn"] = drawn;
      state.counters["draw_median_ms"] = drawMedian;
      state.counters["draw_p99_ms"] = skybench::Quantile(draw->drawMs, 0.99);
      state.counters["draw_cpu_p99_ms"] = skybench::Quantile(draw->drawCpuMs, 0.99);
      state.counters["draw_us_per_drawn"] = 1e3 * drawMedian / std::max(1.0, drawn);
    }
  }
}

// Prints the usual report, then a table of both series with what each object,
// pair or drawn object adds beyond the crowd of one: that is the figure that
// should stay flat as the crowd grows.
class CrowdReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      auto at = [&](const char* name) {
        auto it = run.counters.find(name);
        return it == run.counters.end() ? 0.0 : double(it->second);
      };
      const std::string name = run.benchmark_name();
      const bool windowed = name.find("windowed:1") != std::string::npos;
      const int crowd = std::stoi(name.substr(name.find("crowd:") + 6));
      rows_[{windowed, crowd}] = {
          at("volumes") + at("pairs"), at("volumes"),         at("pairs"), at("step_median_ms"),
          at("step_p99_ms"),           at("step_cpu_p99_ms"), at("drawn"), at("draw_median_ms"),
          at("draw_p99_ms"),           at("draw_cpu_p99_ms")};
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%8s %5s %7s %6s | %8s %8s %8s %14s | %6s %8s %8s %8s %14s\n", "windowed", "crowd",
                "volumes", "pairs", "step med", "p99", "cpu p99", "ns/added v+p", "drawn", "draw med", "p99",
                "cpu p99", "us/added drawn");
    for (auto& [key, r] : rows_) {
      const Row& one = rows_[{key.first, 1}];
      const double addedContacts = r.volumesAndPairs - one.volumesAndPairs, addedDrawn = r.drawn - one.drawn;
      std::printf("%8d %5d %7.0f %6.0f | %8.3f %8.3f %8.3f %14.1f | %6.0f %8.2f %8.2f %8.2f %14.2f\n",
                  key.first, key.second, r.volumes, r.pairs, r.stepMedian, r.stepP99, r.stepCpuP99,
                  addedContacts > 0 ? 1e6 * (r.stepMedian - one.stepMedian) / addedContacts : 0.0, r.drawn,
                  r.drawMedian, r.drawP99, r.drawCpuP99,
                  addedDrawn > 0 ? 1e3 * (r.drawMedian - one.drawMedian) / addedDrawn : 0.0);
    }
  }

 private:
  struct Row {
    double volumesAndPairs = 0, volumes = 0, pairs = 0, stepMedian = 0, stepP99 = 0, stepCpuP99 = 0;
    double drawn = 0, drawMedian = 0, drawP99 = 0, drawCpuP99 = 0;
  };
  std::map<std::pair<bool, int>, Row> rows_;
};

}  // namespace

BENCHMARK(BM_Crowd)
    ->ArgNames({"crowd", "windowed"})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({4, 0})
    ->Args({8, 0})
    ->Args({16, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({4, 1})
    ->Args({8, 1})
    ->Args({16, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CrowdReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
