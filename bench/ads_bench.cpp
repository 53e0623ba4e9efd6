// What the ad network costs a frame. The network runs in the input phase of every
// frame: idle it only looks at the head of its queue; with loads in flight the
// queue is a heap, so waiting answers cost nothing until they are due.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"

namespace {

std::unique_ptr<rt::App> MakeApp() {
  rt::AppOptions o;
  o.headless = true;
  o.seed = 1;
  o.startScene = -1;
  o.dataDir = std::filesystem::temp_directory_path() / "skybolt-ads-bench";
  auto app = std::make_unique<rt::App>(o);
  rt::Device::SetNetworkOverride(rt::NetworkReachability::ReachableViaLocalAreaNetwork);
  return app;
}

// One frame's ad work with `in flight` loads waiting for their answer.
void BM_AdNetworkFrame(benchmark::State& state) {
  auto app = MakeApp();
  rt::AdNetwork& network = *rt::AdNetwork::Current();
  network.Settings().loadLatency = 1e9f;  // never due while measuring
  for (int i = 0; i < state.range(0); ++i) rt::InterstitialAd::Load("unit", {}, nullptr);
  for (auto _ : state) {
    rt::Time::unscaledTime += 1.0 / 60;
    network.Run(rt::Phase::Input);
  }
  state.SetLabel(std::to_string(state.range(0)) + " in flight");
}
BENCHMARK(BM_AdNetworkFrame)->Arg(0)->Arg(4)->Arg(64);

// A whole interstitial cycle: load answered, shown, opened events, closed.
void BM_InterstitialCycle(benchmark::State& state) {
  auto app = MakeApp();
  rt::AdNetwork& network = *rt::AdNetwork::Current();
  network.Settings().loadLatency = 0;
  for (auto _ : state) {
    std::shared_ptr<rt::InterstitialAd> held;
    rt::InterstitialAd::Load("unit", {},
                             [&held](const std::shared_ptr<rt::InterstitialAd>& ad, auto) { held = ad; });
    network.Run(rt::Phase::Input);
    held->Show();
    network.Run(rt::Phase::Input);
    network.CloseShownAd();
    network.Run(rt::Phase::Input);
    benchmark::DoNotOptimize(held);
  }
}
BENCHMARK(BM_InterstitialCycle);

// The overlay's per-frame mirror of the screen state while a banner shows and
// nothing changes: compares only, no allocation.
void BM_OverlayFrameWithBanner(benchmark::State& state) {
  auto app = MakeApp();
  rt::AdNetwork& network = *rt::AdNetwork::Current();
  network.Settings().loadLatency = 0;
  auto banner = rt::BannerView::Create("unit", rt::AdSize::Standard(), rt::AdPosition::Bottom);
  banner->LoadAd({});
  app->Step();
  app->Step();
  for (auto _ : state) network.Run(rt::Phase::Animate);
  state.SetLabel(banner->IsShowing() ? "banner shown" : "banner missing");
}
BENCHMARK(BM_OverlayFrameWithBanner);

}  // namespace

BENCHMARK_MAIN();
