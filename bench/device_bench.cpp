// Device costs: reading reachability from the host's interfaces, and the cached
// answer a running app gives when asked every frame (the ad client does).
#include <benchmark/benchmark.h>

#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"

namespace {

void BM_HostReachability(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(rt::Device::ReachabilityOf(rt::Device::HostInterfaces()));
}

void BM_AppReachabilityPerFrame(benchmark::State& state) {
  rt::AppOptions options;
  options.headless = true;
  options.startScene = -1;
  options.dataDir = std::filesystem::temp_directory_path() / "skybolt_device_bench";
  rt::App app(options);
  for (auto _ : state) {
    rt::Time::unscaledTime += 1.0 / 60;
    benchmark::DoNotOptimize(rt::Device::Reachability());
  }
}

}  // namespace

BENCHMARK(BM_HostReachability)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AppReachabilityPerFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
