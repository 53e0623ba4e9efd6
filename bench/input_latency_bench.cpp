// Input latency of the drag steering, windowed (needs a display; bench/
// frame_cost.sh runs it under Xvfb): a finger presses the jet and drags it
// round a circle for four seconds, as mouse events pushed into SDL's queue from
// another thread at 250 a second, while the game runs its normal real-time
// loop. For every presented frame the jet's drawn place is traced back to the
// motion event that put the finger there; the latency is the time from that
// event's timestamp to the end of the present that first shows the jet at its
// place (median and 99th percentile, in ms and in presented frames: 1 is the
// next frame to begin after the event, 0 the frame under way when it came
// when that one still read it). Run with the window's own swap settings and
// with vsync off, to show what the renderer's swap adds.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/app/App.h"
#include "engine/app/Window.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameTypes.h"
#include "game/gameplay/JetFighterDragControl.h"
#include "game/gameplay/PlayerController.h"

namespace {

using skybench::Clock;
using skybench::Quantile;
constexpr int kMotionsPerSecond = 250;
constexpr double kDragSeconds = 4;
constexpr float kCircleRadius = 200;  // logical pixels

struct Motion {
  Clock::time_point pushed;
  rt::Vec2 logical;  // where the game will put the finger
};

// The finger's events, pushed into SDL's queue as the mouse's would arrive.
class Finger {
 public:
  Finger(rt::Window& window, int width) : window_(window), scale_(static_cast<float>(width) / 1080) {}

  void Drag(rt::Vec2 from) {
    Push(SDL_MOUSEBUTTONDOWN, from);
    const auto start = Clock::now();
    const int count = static_cast<int>(kDragSeconds * kMotionsPerSecond);
    for (int i = 1; i <= count && !stop; ++i) {
      std::this_thread::sleep_until(start + std::chrono::microseconds(i * 1'000'000 / kMotionsPerSecond));
      const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
      // Round the circle from its left-most point, which is where the press was.
      const rt::Vec2 at{from.x + kCircleRadius - kCircleRadius * std::cos(angle),
                        from.y - kCircleRadius * std::sin(angle)};
      Push(SDL_MOUSEMOTION, at);
    }
    Push(SDL_MOUSEBUTTONUP, from);
    done = true;
  }

  std::vector<Motion> Motions() {
    std::lock_guard<std::mutex> lock(mutex_);
    return motions_;
  }
  std::atomic<bool> done{false}, stop{false};

 private:
  void Push(Uint32 type, rt::Vec2 logical) {
    const int x = static_cast<int>(std::lround(logical.x * scale_));
    const int y = static_cast<int>(std::lround(logical.y * scale_));
    SDL_Event e = skybench::MouseEvent(type, x, y);
    std::lock_guard<std::mutex> lock(mutex_);
    motions_.push_back({Clock::now(), window_.ToLogical(x, y)});
    SDL_PushEvent(&e);
  }
  rt::Window& window_;
  float scale_;
  std::mutex mutex_;
  std::vector<Motion> motions_;
};

// The window's target with its present stamped: SDL's present, then the time,
// then the window's own pacing to 60 frames a second when the renderer does not
// wait for vsync (as Window::Present does it), so the stamp is the end of the
// present and not of the sleep after it.
class StampedWindow : public rt::RenderTarget {
 public:
  explicit StampedWindow(rt::Window& window) : window_(window) {
    SDL_RendererInfo info;
    vsync_ = window.Vsync() && SDL_GetRendererInfo(window.renderer(), &info) == 0 &&
             (info.flags & SDL_RENDERER_PRESENTVSYNC);
  }
  SDL_Renderer* renderer() override { return window_.renderer(); }
  rt::TextureCache& cache() override { return window_.cache(); }
  void DrawableSize(int& width, int& height) override { window_.DrawableSize(width, height); }
  SDL_Surface* PixelSurface() override { return window_.PixelSurface(); }
  void Present() override {
    SDL_RenderPresent(window_.renderer());
    presented = Clock::now();
    if (!vsync_ && last_ != Clock::time_point{})
      std::this_thread::sleep_until(last_ + std::chrono::microseconds(16'667));
    last_ = Clock::now();
  }
  bool vsync() const { return vsync_; }
  Clock::time_point presented;

 private:
  rt::Window& window_;
  bool vsync_ = false;
  Clock::time_point last_;
};

// state.range: 0 and 1 the window's size; 2 whether the window keeps its own
// swap settings (1) or presents without vsync (0).
void BM_DragLatency(benchmark::State& state) {
  skybolt::RegisterGameTypes();
  if (!skybench::HasDisplay(state)) return;
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const bool ownSwap = state.range(2) != 0;
  for (auto _ : state) {
    rt::App app(skybench::FreshOptions("input_latency_bench", width, height));
    rt::Window* window = app.Get<rt::Window>();
    if (!window) {
      state.SkipWithError("the window did not open");
      return;
    }
    if (!ownSwap) SDL_RenderSetVSync(window->renderer(), 0);
    StampedWindow target(*window);
    app.Get<rt::RenderSystem>()->SetWindowTarget(&target);
    state.SetLabel(window->DriverName() + (target.vsync() ? ", vsync" : ", no vsync: paced by a sleep"));
    app.Start();
    app.Step();
    app.Store().SetInt("gameplaytutorial", 2);
    rt::SceneManager::LoadScene(3);
    for (int i = 0; i < 30; ++i) app.Step();  // the run is set up and drawn

    rt::GameObject* jet = rt::World::Current().Find("jet_1");
    rt::Camera* camera = rt::Camera::main();
    auto* drag = jet ? jet->GetComponent<skybolt::JetFighterDragControl>() : nullptr;
    if (!jet || !camera || !drag) {
      state.SkipWithError("no jet in the run");
      return;
    }
    Finger finger(*window, width);
    const rt::Vec2 grab = camera->WorldToScreenPoint(jet->transform().position()).xy();
    std::thread pusher([&] { finger.Drag(grab); });

    struct Shown {
      Clock::time_point began, presented;
      rt::Vec2 finger;  // the finger place that the drawn jet stands for
    };
    std::vector<Shown> frames;
    frames.reserve(2000);
    const auto deadline = Clock::now() + std::chrono::seconds(15);
    while (!finger.done && Clock::now() < deadline) {
      // Keep the jet in the run and steerable whatever hits it or takes the focus.
      skybolt::PlayerController::isShieldEnable = true;
      skybolt::PlayerController::isPlayerRevive = true;
      skybolt::JetFighterDragControl::isJetDrag = true;
      const Clock::time_point began = Clock::now();
      app.Step();
      const rt::Vec3 drawn = jet->transform().position() - drag->startDistance;
      frames.push_back({began, target.presented, camera->WorldToScreenPoint(drawn).xy()});
    }
    finger.stop = true;
    pusher.join();

    // Each motion's first frame showing the jet at it (or at a later motion,
    // when the next one came before any frame drew it).
    const std::vector<Motion> motions = finger.Motions();
    std::vector<double> latencyMs, latencyFrames;
    size_t frame = 0;
    for (size_t m = 1; m < motions.size(); ++m) {
      const Motion& motion = motions[m];
      // The frame under way when the event came has read its input already; the
      // next one to begin is the first that can show it.
      while (frame < frames.size() && frames[frame].presented < motion.pushed) ++frame;
      size_t firstAfter = frame;
      while (firstAfter < frames.size() && frames[firstAfter].began < motion.pushed) ++firstAfter;
      for (size_t f = frame; f < frames.size(); ++f) {
        bool atOrPast = false;
        for (size_t later = m; later < motions.size() && motions[later].pushed <= frames[f].presented;
             ++later)
          if ((motions[later].logical - frames[f].finger).Length() < 1.0f) atOrPast = true;
        if (!atOrPast) continue;
        latencyMs.push_back(
            std::chrono::duration<double, std::milli>(frames[f].presented - motion.pushed).count());
        latencyFrames.push_back(static_cast<double>(f + 1) - static_cast<double>(firstAfter));
        break;
      }
    }
    state.counters["motions"] = static_cast<double>(motions.size());
    state.counters["motions_shown"] = static_cast<double>(latencyMs.size());
    state.counters["latency_median_ms"] = Quantile(latencyMs, 0.5);
    state.counters["latency_p99_ms"] = Quantile(latencyMs, 0.99);
    state.counters["latency_median_frames"] = Quantile(latencyFrames, 0.5);
    state.counters["latency_p99_frames"] = Quantile(latencyFrames, 0.99);
    if (frames.size() > 1)
      state.counters["frame_interval_ms"] =
          std::chrono::duration<double, std::milli>(frames.back().presented - frames.front().presented)
              .count() /
          static_cast<double>(frames.size() - 1);
  }
}

}  // namespace

BENCHMARK(BM_DragLatency)
    ->ArgNames({"width", "height", "ownswap"})
    ->Args({540, 960, 1})
    ->Args({540, 960, 0})
    ->Args({1080, 1920, 1})
    ->Args({1080, 1920, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_MAIN();
