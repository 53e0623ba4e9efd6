// Instantiate of a cached 10-object template (a lead and nine wingmen, with
// references between them), the way a wave spawner calls it mid-game.
#include <benchmark/benchmark.h>

#include "engine/app/App.h"
#include "engine/data/Fields.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"

namespace {

class Wingman : public rt::Behaviour {
 public:
  int slot = 0;
  void Reflect(rt::Fields& f) override {
    Behaviour::Reflect(f);
    f.Field("slot", slot);
  }
};

class Pilot : public rt::Behaviour {
 public:
  std::string callsign;
  rt::Ref<Wingman> wingman;
  std::vector<rt::Ref<rt::GameObject>> squad;
  rt::Template drop;
  void Reflect(rt::Fields& f) override {
    Behaviour::Reflect(f);
    f.Field("callsign", callsign);
    f.Field("wingman", wingman);
    f.Field("squad", squad);
    f.Field("drop", drop);
  }
};

rt::AppOptions BenchOptions() {
  rt::TypeRegistry::Register<Pilot>("Pilot");
  rt::TypeRegistry::Register<Wingman>("Wingman");
  rt::AppOptions options;
  options.startScene = -1;
  options.assetsDir = std::filesystem::path(SKYBOLT_SOURCE_DIR) / "tests/data";
  options.dataDir = std::filesystem::temp_directory_path() / "skybolt-bench";
  return options;
}

// The squadron template, or an empty one with the benchmark skipped.
rt::Template LoadSquadron(benchmark::State& state) {
  std::string error;
  rt::Template squadron = rt::Template::Load("@test/squadron", &error);
  if (!squadron) state.SkipWithError(error.c_str());
  return squadron;
}

void BM_InstantiateTenObjectTemplate(benchmark::State& state) {
  rt::App app(BenchOptions());
  rt::Template squadron = LoadSquadron(state);
  if (!squadron) return;
  rt::World& world = app.GetWorld();
  int live = 0;
  for (auto _ : state) {
    rt::GameObject* root = rt::Instantiate(squadron, {1, 2, 0});
    benchmark::DoNotOptimize(root);
    rt::Destroy(root);
    // Clearing in batches keeps the world at a wave's size (1,000 objects) without timing the teardown.
    if (++live == 100) {
      state.PauseTiming();
      world.RunDeferredDestruction();
      live = 0;
      state.ResumeTiming();
    }
  }
  state.counters["objects"] = static_cast<double>(10);
}
BENCHMARK(BM_InstantiateTenObjectTemplate)->Unit(benchmark::kMicrosecond);

// The same churn with the teardown timed too: a wave dying at the end of the
// frame pays for unlinking its objects from the name and tag index.
void BM_InstantiateAndDestroyTenObjectTemplate(benchmark::State& state) {
  rt::App app(BenchOptions());
  rt::Template squadron = LoadSquadron(state);
  if (!squadron) return;
  rt::World& world = app.GetWorld();
  std::vector<rt::GameObject*> wave;
  wave.reserve(100);
  for (int i = 0; i < 100; ++i) wave.push_back(rt::Instantiate(squadron, {1, 2, 0}));
  size_t oldest = 0;
  for (auto _ : state) {
    // Oldest out, newest in: the world stays at 1,000 objects.
    rt::Destroy(wave[oldest]);
    world.RunDeferredDestruction();
    wave[oldest] = rt::Instantiate(squadron, {1, 2, 0});
    oldest = (oldest + 1) % wave.size();
  }
  state.counters["objects"] = static_cast<double>(10);
}
BENCHMARK(BM_InstantiateAndDestroyTenObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
