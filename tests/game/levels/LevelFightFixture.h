#pragma once
// A level run built in code: the game state in level mode, the gameplay
// controller with its two end dialogs, the gun, the effect and drop managers
// (stand-in templates so their creations can be counted), and the jet.
#include <string>

#include "engine/bullets/BulletPool.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameManager.h"
#include "game/effects/CameraShake.h"
#include "game/enemies/ExplosionManager.h"
#include "game/gameplay/GameContoller.h"
#include "game/gameplay/PlayerController.h"
#include "game/weapons/BulletManager.h"
#include "game/weapons/PowerUpManager.h"
#include "tests/game/core/GameCoreFixture.h"

namespace skybolt::test {

class LevelFightFixture : public GameCoreFixture {
 protected:
  // Stand-ins: whatever the managers make is counted by these object names.
  static constexpr const char* kExplosion = "button";
  static constexpr const char* kCoin = "round_button";

  void StartRun() {
    StartApp(-1);
    gm_ = Make<GameManager>("GameManager");
    gm_->gameMode = GAME_MODE::LEVEL_MODE;
    controller_ = Make<GameContoller>("game_controller");
    controller_->gameOverDialog = Object("gameOverDialog", false);
    controller_->gameCompleteDialog = Object("gameCompleteDialog", false);
    explosions_ = Make<ExplosionManager>("explosion_manager");
    explosions_->enemyExplosion = rt::Template::Load("@gameplay/button");
    drops_ = Make<PowerUpManager>("power_up_manager");
    drops_->coinObject = rt::Template::Load("@gameplay/round_button");
    gun_ = Make<BulletManager>("bullet_manager");
    jet_ = Make<PlayerController>("jet");
    jet_->gameObject().SetTag("jet_fighter");
    jet_->gameObject().AddComponent<rt::BoxCollider>()->size = {1.2f, 1.2f, 1};
    jet_->transform().SetPosition({-77.5f, 2, 87});
    Child("jet_shield", &jet_->gameObject());
    Frames(1);  // everything starts: three hearts
    CameraShake::start = false;
  }

  rt::GameObject* Object(const std::string& name, bool active = true, rt::GameObject* parent = nullptr) {
    rt::GameObject* go = rt::World::Current().CreateObject(name, parent ? &parent->transform() : nullptr);
    go->SetActive(active);
    return go;
  }
  rt::GameObject* Child(const std::string& name, rt::GameObject* parent, bool active = true) {
    return Object(name, active, parent);
  }
  template <class T>
  T* MakeChild(const std::string& name, rt::GameObject* parent) {
    rt::GameObject* go = rt::World::Current().CreateObject(name, &parent->transform(), /*constructing=*/true);
    T* component = go->AddComponent<T>();
    rt::World::Current().FinishConstruction(*go);
    return component;
  }
  // A player shot (bullet or beam) at `at`, with its volume.
  rt::BoxCollider& Shot(rt::Vec3 at, const std::string& name = "bullet") {
    rt::GameObject* go = Object(name);
    go->SetTag("player_fire");
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<rt::BoxCollider>();
    box->size = {0.2f, 0.5f, 1};
    return *box;
  }
  rt::Collider& JetVolume() { return *jet_->gameObject().GetComponent<rt::Collider>(); }
  int Count(const char* name) { return rt::World::Current().CountByName(name); }

  GameManager* gm_ = nullptr;
  GameContoller* controller_ = nullptr;
  ExplosionManager* explosions_ = nullptr;
  PowerUpManager* drops_ = nullptr;
  BulletManager* gun_ = nullptr;
  PlayerController* jet_ = nullptr;
};

}  // namespace skybolt::test
