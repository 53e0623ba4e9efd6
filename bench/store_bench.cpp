// What a Save costs the main loop. The disk write runs on the store's writer thread,
// so "one change" measures the snapshot and hand-over only; "durable" adds the wait
// for the file to be on disk, for comparison. Set SKYBOLT_BENCH_DIR to measure on a
// particular disk (default: the system temp folder).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {

fs::path BenchFolder() {
  const char* env = std::getenv("SKYBOLT_BENCH_DIR");
  return fs::path(env ? env : fs::temp_directory_path().string()) /
         ("store-bench-" + std::to_string(::getpid()));
}

// A store shaped like the game's progress: `keys` ints, floats and texts, saved once.
struct Fixture {
  explicit Fixture(int keys) : folder(BenchFolder()), store(folder / "progress.json") {
    for (int i = 0; i < keys; ++i) {
      const std::string key = "key_" + std::to_string(i);
      if (i % 3 == 0)
        store.SetInt(key, i);
      else if (i % 3 == 1)
        store.SetFloat(key, i * 0.5f);
      else
        store.SetString(key, "value " + key);
    }
    store.Save();
    store.Flush();
  }
  ~Fixture() {
    store.Flush();
    fs::remove_all(folder);
  }
  fs::path folder;
  rt::KeyValueStore store;
};

void Report(benchmark::State& state, int writesBefore, const rt::KeyValueStore& store) {
  state.counters["writes"] = store.WritesIssued() - writesBefore;
}

void BM_SaveUnchanged(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  const int before = f.store.WritesIssued();
  for (auto _ : state) f.store.Save();
  Report(state, before, f.store);
}
BENCHMARK(BM_SaveUnchanged)->Arg(100);

void BM_SaveOneChange(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  const int before = f.store.WritesIssued();
  int score = 0;
  for (auto _ : state) {
    f.store.SetInt("score", ++score);
    f.store.Save();
  }
  f.store.Flush();
  Report(state, before, f.store);
}
BENCHMARK(BM_SaveOneChange)->Arg(10)->Arg(100)->Arg(1000)->UseRealTime();

// The usual case in play: the writer is idle, so the Save also wakes it up.
void BM_SaveOneChangeWriterIdle(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  const int before = f.store.WritesIssued();
  int score = 0;
  for (auto _ : state) {
    state.PauseTiming();
    f.store.Flush();
    state.ResumeTiming();
    f.store.SetInt("score", ++score);
    f.store.Save();
  }
  f.store.Flush();
  Report(state, before, f.store);
}
BENCHMARK(BM_SaveOneChangeWriterIdle)->Arg(100)->UseRealTime();

void BM_SaveOneChangeDurable(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  const int before = f.store.WritesIssued();
  int score = 0;
  for (auto _ : state) {
    f.store.SetInt("score", ++score);
    f.store.Save();
    f.store.Flush();
  }
  Report(state, before, f.store);
}
BENCHMARK(BM_SaveOneChangeDurable)->Arg(100)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
