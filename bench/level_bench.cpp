// One headless frame of a level run at its busiest: the first level's boss in
// play with its guns firing, and 200 pooled enemy shots alive on screen that
// fly, touch and age each frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/bullets/BulletPool.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider.h"
#include "game/GameTypes.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelOne.h"

namespace {

constexpr int kLiveShots = 200;

std::unique_ptr<rt::App> MakeLevelRun() {
  skybolt::RegisterGameTypes();
  rt::AppOptions o;
  o.headless = true;
  o.seed = 1;
  o.startScene = -1;
  o.dataDir = std::filesystem::temp_directory_path() / ("level-bench-" + std::to_string(::getpid()));
  auto app = std::make_unique<rt::App>(o);
  app->Start();
  rt::CreateObject("GameManager")->AddComponent<skybolt::GameManager>();
  rt::SceneManager::LoadScene(4);
  app->Step();
  app->Step();
  // A stand-in jet for the aimed guns to aim at, low on the screen.
  rt::GameObject* jet = rt::CreateObject("jet");
  jet->SetTag("jet_fighter");
  jet->transform().SetPosition({-77.5f, 2, 87});
  jet->AddComponent<rt::BoxCollider>()->size = {1.2f, 1.2f, 1};
  rt::World::Current().FindAny("level_1")->GetComponent<skybolt::LevelOne>()->Invoke("InitBossAlien", 0);
  app->Step();
  return app;
}

// Keeps `count` shots alive: the ones that fell off are fired again from the top.
void TopUpShots(const rt::Template& shot, int count) {
  rt::BulletPool* pool = rt::BulletPool::Current();
  for (int i = static_cast<int>(pool->LiveCount()); i < count; ++i) {
    rt::BulletShot s;
    const int row = i / 20;
    s.position = {-83.0f + 11.0f * static_cast<float>(i % 20) / 19.0f, 20.0f - static_cast<float>(row), 87};
    s.lifetime = 3;
    pool->Spawn(shot, s);
  }
}

void BM_LevelFrameBossAnd200Shots(benchmark::State& state) {
  auto app = MakeLevelRun();
  rt::Template shot = rt::Template::Load("@levels/shots/orb_red");
  TopUpShots(shot, kLiveShots);
  for (int i = 0; i < 120; ++i) app->Step();  // the boss is in and firing
  for (auto _ : state) {
    state.PauseTiming();
    TopUpShots(shot, kLiveShots);
    state.ResumeTiming();
    app->Step();
  }
  state.counters["liveShots"] = static_cast<double>(rt::BulletPool::Current()->LiveCount());
  state.counters["objects"] = static_cast<double>(app->GetWorld().LiveObjectCount());
}
BENCHMARK(BM_LevelFrameBossAnd200Shots)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
