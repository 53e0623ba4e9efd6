#pragma once
// A run in miniature for the enemy tests: the game state, a jet with its
// controller and collision volume, the explosion manager from the shipped
// template, and helpers to count what the enemies created.
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameManager.h"
#include "game/effects/CameraShake.h"
#include "game/gameplay/PlayerController.h"
#include "tests/game/core/GameCoreFixture.h"

namespace skybolt::test {

class EnemiesFixture : public GameCoreFixture {
 protected:
  // Starts an app with a game state, an explosion manager and an active jet.
  void StartRun() {
    StartApp();
    gameManager = Make<GameManager>("game_manager");
    Spawn("@explosions/explosion_manager", {0, 0, 0});
    jet = rt::World::Current().CreateObject("jet", nullptr, /*constructing=*/true);
    jet->SetTag("jet_fighter");
    jet->transform().SetPosition({-60, 3, 87});  // out of the way: the tests touch it on purpose
    jetController = jet->AddComponent<PlayerController>();
    jetCollider = jet->AddComponent<rt::BoxCollider>();
    rt::World::Current().FinishConstruction(*jet);
    Frames(1);  // the jet's Start
    PlayerController::IsJetActive(true);
    CameraShake::start = false;
  }

  // The jet's state before a hazard touches it.
  void SetJet(int health, bool shield, bool revive) {
    PlayerController::playerHealth = health;
    PlayerController::isShieldEnable = shield;
    PlayerController::isPlayerRevive = revive;
    CameraShake::start = false;
  }

  rt::GameObject* Spawn(const std::string& path, rt::Vec3 at) {
    std::string error;
    rt::Template t = rt::Template::Load(path, &error);
    EXPECT_TRUE(t) << error;
    return t ? rt::Instantiate(t, at) : nullptr;
  }

  // Live objects named `name` (inactive ones and those going at the end of this
  // frame excluded).
  static int Alive(const std::string& name) {
    int n = 0;
    for (rt::GameObject* go : rt::World::Current().Objects())
      if (go && go->name() == name && !go->IsDestroying() && go->activeInHierarchy()) ++n;
    return n;
  }
  static std::vector<rt::GameObject*> Named(const std::string& name) {
    std::vector<rt::GameObject*> out;
    for (rt::GameObject* go : rt::World::Current().Objects())
      if (go && go->name() == name && !go->IsDestroying()) out.push_back(go);
    return out;
  }
  // Objects created after `mark` (a creation index), roots only.
  static std::vector<rt::GameObject*> RootsCreatedAfter(uint64_t mark) {
    std::vector<rt::GameObject*> out;
    for (rt::GameObject* go : rt::World::Current().Objects())
      if (go && go->CreationIndex() > mark && !go->transform().parent()) out.push_back(go);
    return out;
  }
  static uint64_t LastCreation() {
    uint64_t last = 0;
    for (rt::GameObject* go : rt::World::Current().Objects())
      if (go && go->CreationIndex() > last) last = go->CreationIndex();
    return last;
  }
  static void Call(rt::Component& component, const char* operation) {
    const rt::Operation* op = rt::FindOperation(component, operation);
    ASSERT_NE(op, nullptr) << operation;
    op->invoke(static_cast<rt::Behaviour&>(component), {});
  }
  template <class T>
  static T Read(rt::Component& component, const char* field) {
    return rt::ReadField(component, field)->get<T>();
  }

  GameManager* gameManager = nullptr;
  rt::GameObject* jet = nullptr;
  PlayerController* jetController = nullptr;
  rt::BoxCollider* jetCollider = nullptr;
};

}  // namespace skybolt::test
