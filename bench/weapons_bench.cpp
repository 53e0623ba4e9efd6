// The player's heaviest fire against a full playfield: 10X volleys, both
// wingmen and a rocket group among 300 enemies. Measures a whole headless frame,
// the contact step alone with the allocations it makes, and the cost of
// creating and removing one volley.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameTypes.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerPrefManager.h"
#include "game/enemies/EnemyBase.h"
#include "game/gameplay/PlayerController.h"
#include "game/weapons/BulletManager.h"
#include "game/weapons/PowerUpManager.h"
#include "game/weapons/RocketManager.h"
#include "game/weapons/SmallPlayer.h"

namespace {

using namespace skybolt;

constexpr int kEnemies = 300;

rt::Template Load(const char* path) { return rt::Template::Load(path); }

template <class T>
T* Make(const std::string& name, rt::Vec3 at = {}, bool active = true, rt::Transform* parent = nullptr) {
  rt::GameObject* go = rt::World::Current().CreateObject(name, parent, true);
  go->transform().SetPosition(at);
  go->SetActive(active);
  T* c = go->AddComponent<T>();
  rt::World::Current().FinishConstruction(*go);
  return c;
}

// A playfield as the endless scene has it, without effects: the contact step is
// what is measured, not the explosion art that a kill creates.
class Playfield {
 public:
  Playfield() {
    RegisterGameTypes();
    rt::AppOptions o;
    o.headless = true;
    o.seed = 1;
    o.startScene = -1;
    o.dataDir = std::filesystem::temp_directory_path() / "skybolt-weapons-bench";
    app = std::make_unique<rt::App>(o);
    app->Start();
    Make<GameManager>("GameManager");
    Make<PlayerPrefManager>("PlayerPrefManager")->SetGamePlayTutorialInPlayerPrefs(2);
    rt::Instantiate(Load("@gameplay/boundaries"), {});
    rt::Find("upper_boundary_collider")->GetComponent<rt::BoxCollider>()->size = {64, 1.2f};
    gun = Make<BulletManager>("bullet_manager");
    for (const char* p : {"@fire/normal", "@fire/fan_5x", "@fire/fan_7x", "@fire/spread_10x",
                          "@fire/twin_heavy", "@fire/laser"})
      gun->fireList.push_back(Load(p));
    rockets = Make<RocketManager>("rocket_manager");
    rockets->rocketMissileTemplates.push_back(Load("@rockets/group_wall"));
    auto* drops = Make<PowerUpManager>("power_up_manager");
    drops->coinObject = Load("@pickups/coin");
    jet = Make<PlayerController>("jet_1", {-77.5f, 3, 87});
    jet->gameObject().SetTag("jet_fighter");
    jet->gameObject().AddComponent<rt::BoxCollider>()->size = {1.2f, 1.4f};
    for (float dx : {-1.25f, 1.25f}) {
      auto* wingman =
          Make<SmallPlayer>("wingman", {-77.5f + dx, 2.45f, 87}, false, &jet->gameObject().transform());
      wingman->smallJetBullet = Load("@fire/wingman_bullet");
      jet->smallJet.push_back(&wingman->gameObject());
    }
    gun->currentJetTransform = &jet->gameObject().transform();
    PlayerController::IsJetActive(true);
    app->Step();
    gun->ActiveBullet10X();
    jet->ActiveBothSmallSingleJet();
    TopUpEnemies();
    for (int i = 0; i < 180; ++i) Frame();  // three seconds: the fire reaches its steady density
  }

  // The grid of enemies, refilled where rockets cleared it; none dies of bullets.
  void TopUpEnemies() {
    rt::World& world = rt::World::Current();
    for (int i = 0; i < kEnemies; ++i) {
      rt::GameObject* slot =
          enemies.size() > static_cast<size_t>(i) ? enemies[static_cast<size_t>(i)].Get() : nullptr;
      if (slot && !slot->IsDestroying()) continue;
      const int row = i / 20;
      float x = -83.2f + 0.58f * static_cast<float>(i % 20), y = 7 + 0.9f * static_cast<float>(row);
      rt::GameObject* go = world.CreateObject("enemy", nullptr, true);
      go->SetTag(i % 7 == 0 ? "big_enemy" : "small_enemy");
      go->transform().SetPosition({x, y, 87});
      go->AddComponent<rt::BoxCollider>()->size = {0.5f, 0.5f};
      EnemyBase* life = go->AddComponent<EnemyBase>();
      rt::WriteField(*life, "numberOfBulletToKill", 1000000);
      world.FinishConstruction(*go);
      if (enemies.size() <= static_cast<size_t>(i))
        enemies.emplace_back(go);
      else
        enemies[static_cast<size_t>(i)] = go;
    }
  }
  void Frame() {
    if (!RocketManager::isRocketMissileLaunched) {
      rockets->IncrementInRocketMissile();
      rockets->RocketMissileAttackOnClick();
    }
    if (!rt::World::Current().FindAny("wingman")->activeSelf()) jet->ActiveBothSmallSingleJet();
    app->Step();
    TopUpEnemies();
  }

  std::unique_ptr<rt::App> app;
  BulletManager* gun = nullptr;
  RocketManager* rockets = nullptr;
  PlayerController* jet = nullptr;
  std::vector<rt::Ref<rt::GameObject>> enemies;
};

void Report(benchmark::State& state) {
  state.counters["colliders"] = static_cast<double>(rt::PhysicsWorld::Current()->ColliderCount());
  state.counters["pairs"] = static_cast<double>(rt::PhysicsWorld::Current()->PairCount());
  state.counters["player_shots"] = static_cast<double>(rt::World::Current().CountByTag("player_fire"));
}

// A whole headless frame: updates, timed calls, contacts and the end-of-frame removals.
void BM_DensestFireFrame(benchmark::State& state) {
  Playfield field;
  for (auto _ : state) {
    field.app->Step();
    state.PauseTiming();
    field.Frame();  // refill between timed frames
    state.ResumeTiming();
  }
  Report(state);
}
BENCHMARK(BM_DensestFireFrame)->Unit(benchmark::kMicrosecond);

// The contact step alone (bodies, pairs, every handler), with the allocations it makes.
void BM_DensestFireContactStep(benchmark::State& state) {
  Playfield field;
  rt::PhysicsWorld* physics = rt::PhysicsWorld::Current();
  long steps = 0, made = 0;
  for (auto _ : state) {
    int64_t before = skybench::ThreadAllocations();
    physics->Step(rt::Time::fixedDeltaTime);
    made += skybench::ThreadAllocations() - before;
    ++steps;
    state.PauseTiming();
    field.Frame();
    state.ResumeTiming();
  }
  state.counters["allocs_per_step"] = static_cast<double>(made) / static_cast<double>(steps);
  Report(state);
}
BENCHMARK(BM_DensestFireContactStep)->Unit(benchmark::kMicrosecond);

// One 10X volley (a parent, ten bullets, a muzzle flash) made and removed.
void BM_VolleyCreateDestroy(benchmark::State& state) {
  Playfield field;
  field.gun->CancelTheBulletInvoke();
  rt::Template volley = Load("@fire/spread_10x");
  rt::World& world = rt::World::Current();
  for (auto _ : state) {
    rt::GameObject* made = rt::Instantiate(volley, {-77.5f, 4, 87});
    rt::Destroy(made);
    world.RunDeferredDestruction();
  }
}
BENCHMARK(BM_VolleyCreateDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
