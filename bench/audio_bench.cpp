// Audio costs: synthesising each shipped preset (paid once, at load) and the
// per-frame advance of many playing sources on the silent output.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

#include "engine/app/App.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundPreset.h"
#include "engine/core/World.h"

namespace {

// The folder hangs off the SKYBOLT_SOURCE_DIR macro, so the presets come from the source tree and
// not from a copy beside the binary.
std::filesystem::path SoundsDir() { return std::filesystem::path(SKYBOLT_SOURCE_DIR) / "assets/sounds"; }

// Reading and parsing stay outside the timed loop, so the figure covers Synthesize alone. A preset
// that Parse rejects ends the benchmark as skipped, with the parser's message in the report.
void BM_SynthesisePreset(benchmark::State& state, const std::string& name) {
  std::ifstream in(SoundsDir() / (name + ".json"));
  nlohmann::json json = nlohmann::json::parse(in);
  rt::SoundPreset preset;
  std::string error;
  if (!preset.Parse(json, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(preset.Synthesize());
  // Stands beside the time so that presets of different lengths can be compared per second of
  // sound.
  state.counters["seconds_of_sound"] = preset.Length();
}

void BM_AdvancePlayingSources(benchmark::State& state) {
  rt::AppOptions options;
  options.headless = true;
  options.startScene = -1;
  options.dataDir = std::filesystem::temp_directory_path() / "skybolt_audio_bench";
  rt::App app(options);
  rt::AudioSystem& audio = *app.Get<rt::AudioSystem>();
  std::string error;
  rt::AudioClip clip = audio.LoadClip("sounds/background_loop", error);
  // The sources share one clip and loop it, so none runs out while the loop below advances time by
  // 1/60 s per iteration.
  for (int i = 0; i < state.range(0); ++i) {
    auto* source = rt::World::Current().CreateObject("s")->AddComponent<rt::AudioSource>();
    source->clip = clip;
    source->loop = true;
    source->Play();
  }
  for (auto _ : state) audio.Advance(1.0f / 60);
  // Read after the timing, so it shows how many sources were still playing at the end.
  state.counters["playing"] = static_cast<double>(audio.PlayingCount());
}

}  // namespace

BENCHMARK_CAPTURE(BM_SynthesisePreset, shoot, std::string("shoot"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SynthesisePreset, explosion, std::string("explosion"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SynthesisePreset, background_loop, std::string("background_loop"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AdvancePlayingSources)->Arg(16)->Arg(256);
BENCHMARK_MAIN();
