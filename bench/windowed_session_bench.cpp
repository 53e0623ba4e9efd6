// A player's whole session in a 1080 x 1920 window (bench/data/windowed_session.script,
// through the driver): splash, menu and tutorial, hangar, selection, an endless
// run flown by the autopilot through its continue offer to game over and its
// ad, Restart, Home, level 1 to its complete dialog. Every frame counts,
// scene starts included: the slowest frame and where it was (scene, script
// line), the 99th percentile, frames over 16.7 ms, the frames that started a
// scene, and the sprites rasterised in a frame after a scene's first (art
// not made ahead). Memory: the most resident in play and in the menus
// (sampled twice a second), the peak, and at the end what takes it (the
// heap, libraries, the window image: bench/MemoryBreakdown.h) and what the
// window's texture cache holds. Needs a display (bench/frame_cost.sh runs it
// under Xvfb). BM_HeadlessSession plays the same session headless, for its
// resident memory; it needs no display. SKYBOLT_BENCH_SLOW_TRACE=1 lists
// each frame over 16.7 ms, SKYBOLT_BENCH_MEMORY_TRACE=1 each memory reading.
//
// As in autopilot_frame_bench, frames are stepped at 1/60 s of game time and
// presented without vsync or pacing: what is timed is the frame's own cost.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/MemoryBreakdown.h"
#include "engine/app/App.h"
#include "engine/app/Window.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/driver/Driver.h"
#include "engine/driver/ScriptParser.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureCache.h"
#include "game/GameTypes.h"

namespace {

using skybench::Clock;
using skybench::Ms;
using skybench::Quantile;
using skybench::UnpacedWindow;

struct Frame {
  double ms;
  std::string scene;
  int line;
  bool sceneStart;
  int rasterised;  // sprites rasterised on the main loop in this frame
  int texts;       // text textures rendered in this frame
  double presentMs;
  double beforeInputMs;  // from the frame before to this one's input: the driver's own work
  int frameCount;
  std::vector<rt::TextureCache::LateArt> late;
};

// Times each frame from the end of the one before, and notes where it was.
class FrameClock : public rt::Subsystem {
 public:
  FrameClock(rt::TextureCache& cache, const rt::Driver*& driver, const UnpacedWindow& window)
      : cache_(cache), driver_(driver), window_(window) {}
  const char* Name() const override { return "bench frame clock"; }
  void OnSceneLoaded() override { sceneStarted_ = true; }
  void Run(rt::Phase phase) override {
    if (phase == rt::Phase::Input) inputAt_ = Clock::now();
    if (phase != rt::Phase::FrameEnd) return;
    const Clock::time_point now = Clock::now();
    const int rasterised = cache_.DrawRasterisations() - madeBefore_;
    madeBefore_ = cache_.DrawRasterisations();
    const double waited = window_.heldMs - heldBefore_;
    heldBefore_ = window_.heldMs;
    const int texts = cache_.TextRenders() - textsBefore_;
    textsBefore_ = cache_.TextRenders();
    const double present = window_.presentMs - presentBefore_;
    presentBefore_ = window_.presentMs;
    if (started_)
      frames.push_back({Ms(now - last_) - waited, rt::SceneManager::GetActiveScene().name,
                        driver_ ? driver_->Line() : 0, sceneStarted_, rasterised, texts, present,
                        Ms(inputAt_ - last_), rt::Time::frameCount, cache_.TakeLateArt()});
    started_ = true;
    sceneStarted_ = false;
    last_ = now;
  }
  std::vector<Frame> frames;

 private:
  rt::TextureCache& cache_;
  const rt::Driver*& driver_;
  const UnpacedWindow& window_;
  double heldBefore_ = 0, presentBefore_ = 0;
  int textsBefore_ = 0;
  Clock::time_point last_, inputAt_;
  bool started_ = false, sceneStarted_ = false;
  int madeBefore_ = 0;
};

// Twice a second, what is resident: the most of it in play and in the menus,
// and the most the window's sprites held. SKYBOLT_BENCH_MEMORY_TRACE prints
// each reading.
class ResidentSampler : public rt::Subsystem {
 public:
  ResidentSampler(const rt::TextureCache* cache, const rt::Driver*& driver)
      : cache_(cache), driver_(driver) {}
  const char* Name() const override { return "bench resident sampler"; }
  void Run(rt::Phase phase) override {
    if (phase != rt::Phase::FrameEnd || ++frames_ % 30 != 0) return;
    const std::string& scene = rt::SceneManager::GetActiveScene().name;
    const double resident = skybench::ResidentMiB();
    const double sprites = cache_ ? static_cast<double>(cache_->SpriteBytes()) / (1 << 20) : 0;
    double& most = scene.starts_with("game_play") ? playMiB : menusMiB;
    most = std::max(most, resident);
    spritesMiB = std::max(spritesMiB, sprites);
    if (std::getenv("SKYBOLT_BENCH_MEMORY_TRACE"))
      fmt::print(stderr, "frame {} {} line {}: resident {:.1f} MiB, sprites {:.1f} MiB\n", frames_, scene,
                 driver_ ? driver_->Line() : 0, resident, sprites);
  }
  double playMiB = 0, menusMiB = 0, spritesMiB = 0;

 private:
  const rt::TextureCache* cache_;
  const rt::Driver*& driver_;
  int frames_ = 0;
};

void ReportMemory(benchmark::State& state, const ResidentSampler& sampler) {
  const skybench::MemoryBreakdown memory = skybench::ReadMemoryBreakdown();
  state.counters["rss_MiB"] = memory.residentMiB;
  state.counters["rss_peak_MiB"] = memory.peakMiB;
  state.counters["rss_play_max_MiB"] = sampler.playMiB;
  state.counters["rss_menus_max_MiB"] = sampler.menusMiB;
  state.counters["heap_MiB"] = memory.heapInUseMiB;
  state.counters["heap_free_MiB"] = memory.heapFreeMiB;
  state.counters["anon_MiB"] = memory.anonymousMiB;
  state.counters["shared_MiB"] = memory.sharedMiB;
  state.counters["libs_MiB"] = memory.librariesMiB;
  state.counters["program_MiB"] = memory.programMiB;
  state.counters["files_MiB"] = memory.otherFilesMiB;
  // The sounds' samples, on a machine with an audio device (none headless).
  if (rt::AudioSystem* audio = rt::AudioSystem::Current())
    state.counters["sound_MiB"] = static_cast<double>(audio->DeviceOutput().ChunkBytes()) / (1 << 20);
}

bool ReadSessionScript(benchmark::State& state, std::vector<rt::ScriptCommand>& script) {
  std::ifstream in(std::filesystem::path(SKYBOLT_SOURCE_DIR) / "bench/data/windowed_session.script");
  std::stringstream text;
  text << in.rdbuf();
  if (auto error = rt::ScriptParser::Parse(text.str(), script)) {
    state.SkipWithError(
        ("session script line " + std::to_string(error->line) + ": " + error->message).c_str());
    return false;
  }
  return true;
}

// The slowest frames on standard error, each with what it drew first: the art
// it had to rasterise or wait for, and the text it rendered.
void PrintSlowest(const std::vector<Frame>& frames) {
  constexpr size_t kShown = 12;
  std::vector<const Frame*> order;
  order.reserve(frames.size());
  for (const Frame& f : frames) order.push_back(&f);
  const size_t shown = std::min(kShown, order.size());
  std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown), order.end(),
                    [](const Frame* a, const Frame* b) { return a->ms > b->ms; });
  for (size_t i = 0; i < shown; ++i) {
    const Frame& f = *order[i];
    std::string art;
    for (const rt::TextureCache::LateArt& a : f.late)
      art +=
          fmt::format(" {} {}x{} {:.1f} ms{};", a.path, a.width, a.height, a.ms, a.waited ? " (waited)" : "");
    fmt::print(stderr, "slow frame {:.1f} ms (present {:.1f}): {} line {}{}, {} texts;{}\n", f.ms,
               f.presentMs, f.scene, f.line, f.sceneStart ? " scene start" : "", f.texts, art);
  }
  // Art made late, by file: how often and how long in all.
  std::map<std::string, std::pair<int, double>> byArt;
  for (const Frame& f : frames)
    for (const rt::TextureCache::LateArt& a : f.late) {
      auto& [count, ms] = byArt[a.path.substr(a.path.rfind("/sprites/") + 1)];
      ++count;
      ms += a.ms;
    }
  std::vector<std::pair<std::string, std::pair<int, double>>> arts(byArt.begin(), byArt.end());
  std::sort(arts.begin(), arts.end(),
            [](const auto& a, const auto& b) { return a.second.second > b.second.second; });
  for (size_t i = 0; i < std::min(kShown, arts.size()); ++i)
    fmt::print(stderr, "made late: {} {} times, {:.1f} ms in all\n", arts[i].first, arts[i].second.first,
               arts[i].second.second);
}

void BM_WindowedSession(benchmark::State& state) {
  if (!skybench::HasDisplay(state)) return;
  skybolt::RegisterGameTypes();
  std::vector<rt::ScriptCommand> script;
  if (!ReadSessionScript(state, script)) return;
  for (auto _ : state) {
    skybench::ResetPeakResident();
    rt::App app(skybench::FreshOptions("session_bench", 1080, 1920));
    rt::Window* opened = app.Get<rt::Window>();
    if (!opened) {
      state.SkipWithError("the window did not open");
      return;
    }
    UnpacedWindow target(*opened);
    app.Get<rt::RenderSystem>()->SetWindowTarget(&target);
    const rt::Driver* driverSeen = nullptr;
    FrameClock* clock = app.Add(std::make_unique<FrameClock>(opened->cache(), driverSeen, target));
    ResidentSampler* sampler = app.Add(std::make_unique<ResidentSampler>(&opened->cache(), driverSeen));
    std::ostringstream out, err;
    rt::Driver driver(app, out, err, "windowed_session.script");
    driverSeen = &driver;
    if (!app.Start()) {
      state.SkipWithError("the game did not start");
      return;
    }
    const int status = driver.Run(script);
    if (status != 0) state.SkipWithError(("the session script failed: " + err.str()).c_str());

    const std::vector<Frame>& frames = clock->frames;
    auto slowest = std::max_element(frames.begin(), frames.end(),
                                    [](const Frame& a, const Frame& b) { return a.ms < b.ms; });
    std::vector<double> all, play, starts;
    int over = 0, lateRasterised = 0, lateFrames = 0;
    std::string lateWhere;
    for (const Frame& f : frames) {
      all.push_back(f.ms);
      (f.sceneStart ? starts : play).push_back(f.ms);
      over += f.ms > 16.7;
      if (f.ms > 16.7 && std::getenv("SKYBOLT_BENCH_SLOW_TRACE"))
        fmt::print(stderr, "slow {:.1f} ms frame {} {} line {}{} rasterised {}, {:.1f} ms before its input\n",
                   f.ms, f.frameCount, f.scene, f.line, f.sceneStart ? " start" : "", f.rasterised,
                   f.beforeInputMs);
      if (!f.sceneStart && f.rasterised > 0) {
        lateRasterised += f.rasterised;
        ++lateFrames;
        if (lateWhere.size() < 200) lateWhere += fmt::format(" {}:{}x{}", f.scene, f.line, f.rasterised);
      }
    }
    PrintSlowest(frames);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["frames_drawn"] = app.Get<rt::RenderSystem>()->FramesDrawn();
    state.counters["frames_held"] = target.held;
    state.counters["max_ms"] = slowest->ms;
    state.counters["p99_ms"] = Quantile(all, 0.99);
    state.counters["play_p99_ms"] = Quantile(play, 0.99);
    state.counters["median_ms"] = Quantile(all, 0.5);
    state.counters["over_16ms"] = over;
    state.counters["scene_start_max_ms"] =
        starts.empty() ? 0 : *std::max_element(starts.begin(), starts.end());
    state.counters["late_rasterised"] = lateRasterised;
    state.counters["late_frames"] = lateFrames;
    ReportMemory(state, *sampler);
    state.counters["sprite_max_MiB"] = sampler->spritesMiB;
    state.counters["sprite_MiB"] = static_cast<double>(opened->cache().SpriteBytes()) / (1 << 20);
    state.counters["text_MiB"] = static_cast<double>(opened->cache().TextBytes()) / (1 << 20);
    state.SetLabel(fmt::format("slowest: {} line {}{}; rasterised late:{}", slowest->scene, slowest->line,
                               slowest->sceneStart ? " (scene start)" : "", lateWhere));
  }
}

// The same session headless (no window, no sound device): what is resident.
void BM_HeadlessSession(benchmark::State& state) {
  skybolt::RegisterGameTypes();
  std::vector<rt::ScriptCommand> script;
  if (!ReadSessionScript(state, script)) return;
  for (auto _ : state) {
    skybench::ResetPeakResident();
    rt::App app(skybench::FreshOptions("session_bench"));
    const rt::Driver* driverSeen = nullptr;
    ResidentSampler* sampler = app.Add(std::make_unique<ResidentSampler>(nullptr, driverSeen));
    std::ostringstream out, err;
    rt::Driver driver(app, out, err, "windowed_session.script");
    driverSeen = &driver;
    if (!app.Start()) {
      state.SkipWithError("the game did not start");
      return;
    }
    if (driver.Run(script) != 0) state.SkipWithError(("the session script failed: " + err.str()).c_str());
    ReportMemory(state, *sampler);
  }
}

}  // namespace

BENCHMARK(BM_HeadlessSession)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WindowedSession)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
