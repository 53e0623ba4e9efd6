// The frame that loads a scene, headless, the way a player gets there: the
// splash first, then the scene. A first load in a freshly launched game pays
// for everything its scene reads (templates, sprites, sounds); a fresh App in a
// process that has loaded it before (tests, a second App) keeps what the
// process caches. The first is measured in a child process per iteration, so
// every iteration is a real first load.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "engine/app/App.h"
#include "engine/core/SceneManager.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameTypes.h"

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path DataDir() {
  return std::filesystem::temp_directory_path() / fmt::format("skybolt_scene_load_bench_{}", getpid());
}

// Seconds the frame that loads `scene` takes, in a new App after one splash frame.
double LoadFrameSeconds(int scene) {
  rt::AppOptions options;
  options.headless = true;
  options.seed = 7;
  options.dataDir = DataDir();
  std::filesystem::remove_all(options.dataDir);
  rt::App app(options);
  app.Start();
  app.Step(1.0f / 60);
  app.Store().SetInt("gameplaytutorial", 2);
  rt::SceneManager::LoadScene(scene);
  const Clock::time_point begin = Clock::now();
  app.Step(1.0f / 60);
  const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
  std::filesystem::remove_all(options.dataDir);
  return seconds;
}

// Runs LoadFrameSeconds in a child process; negative when the child failed.
double FirstLoadSeconds(int scene) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    const double seconds = LoadFrameSeconds(scene);
    const bool written = write(fds[1], &seconds, sizeof seconds) == sizeof seconds;
    _exit(written ? 0 : 1);
  }
  close(fds[1]);
  double seconds = -1;
  if (child < 0 || read(fds[0], &seconds, sizeof seconds) != sizeof seconds) seconds = -1;
  close(fds[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  return seconds;
}

void BM_FirstSceneLoad(benchmark::State& state) {
  const int scene = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const double seconds = FirstLoadSeconds(scene);
    if (seconds < 0) {
      state.SkipWithError("the child process failed");
      return;
    }
    state.SetIterationTime(seconds);
  }
}

void BM_SceneLoadInNewApp(benchmark::State& state) {
  skybolt::RegisterGameTypes();
  const int scene = static_cast<int>(state.range(0));
  LoadFrameSeconds(scene);  // what the process keeps is loaded once
  for (auto _ : state) state.SetIterationTime(LoadFrameSeconds(scene));
}

}  // namespace

BENCHMARK(BM_FirstSceneLoad)
    ->ArgName("scene")
    ->Arg(1)
    ->Arg(3)
    ->Arg(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_SceneLoadInNewApp)
    ->ArgName("scene")
    ->Arg(3)
    ->Arg(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

int main(int argc, char** argv) {
  // Registered before any child is forked, as the game does at launch.
  skybolt::RegisterGameTypes();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
