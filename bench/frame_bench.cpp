// What one headless frame costs the runtime itself: an empty world, and 2,000
// active behaviours whose Update does nothing (so all of it is dispatch and
// bookkeeping). "Busy" adds what a real scene keeps in flight: repeating timed
// calls, routines waiting a frame, and one object destroyed and one created per frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"

namespace {

class Idle : public rt::Behaviour {
 public:
  void Update() override {}
};

class Ticking : public rt::Behaviour {
 public:
  int ticks = 0;
  void Tick() { ++ticks; }
  rt::Routine Loop() {
    while (true) co_await rt::NextFrame{};
  }
  void Reflect(rt::Fields& f) override {
    Behaviour::Reflect(f);
    f.Operation("Tick", &Ticking::Tick);
  }
};

std::unique_ptr<rt::App> MakeApp() {
  rt::AppOptions o;
  o.headless = true;
  o.seed = 1;
  o.startScene = -1;
  o.dataDir = std::filesystem::temp_directory_path() / ("frame-bench-" + std::to_string(::getpid()));
  auto app = std::make_unique<rt::App>(o);
  app->Start();
  return app;
}

void AddIdle(int count) {
  for (int i = 0; i < count; ++i) rt::CreateObject("idle_" + std::to_string(i))->AddComponent<Idle>();
}

void BM_HeadlessEmptyFrame(benchmark::State& state) {
  auto app = MakeApp();
  app->Step();
  for (auto _ : state) app->Step();
}
BENCHMARK(BM_HeadlessEmptyFrame);

void BM_Frame2000IdleBehaviours(benchmark::State& state) {
  auto app = MakeApp();
  AddIdle(2000);
  app->Step();  // their Starts
  for (auto _ : state) app->Step();
  state.counters["behaviours"] = static_cast<double>(app->GetWorld().BehaviourCount());
}
BENCHMARK(BM_Frame2000IdleBehaviours)->Unit(benchmark::kMicrosecond);

void BM_Frame2000BusyBehaviours(benchmark::State& state) {
  auto app = MakeApp();
  AddIdle(1600);
  for (int i = 0; i < 400; ++i) {
    auto* t = rt::CreateObject("ticking_" + std::to_string(i))->AddComponent<Ticking>();
    if (i % 2 == 0)
      t->InvokeRepeating("Tick", 0.1f, 0.1f);
    else
      t->StartRoutine(t->Loop());
  }
  app->Step();
  int next = 0;
  for (auto _ : state) {
    rt::Destroy(rt::Find("idle_" + std::to_string(next)));
    rt::CreateObject("idle_" + std::to_string(next))->AddComponent<Idle>();
    next = (next + 1) % 1600;
    app->Step();
  }
}
BENCHMARK(BM_Frame2000BusyBehaviours)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
