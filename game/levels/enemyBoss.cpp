#include "game/levels/enemyBoss.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/effects/CameraShake.h"
#include "game/enemies/ExplosionManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/levels/LevelJetHit.h"
#include "game/weapons/BulletManager.h"
#include "game/weapons/PowerUpManager.h"

namespace skybolt {

void enemyBoss::Start() { playerController = LevelJetHit::FindJet(); }

void enemyBoss::OnTriggerEnter(rt::Collider& other) {
  rt::GameObject& otherObject = other.gameObject();
  rt::Log("fire Tag = {}", otherObject.tag());
  if (otherObject.tag() == Constants::jetFighterTag) {
    JetTriggered(otherObject);
  } else if (otherObject.tag() == Constants::playerFireTag) {
    if (BulletManager::counter != 5) rt::Destroy(otherObject);
    EnemyKilled(gameObject());
  }
}

void enemyBoss::JetTriggered(rt::GameObject& jet) {
  if (PlayerController::playerHealth >= 2 && !PlayerController::isShieldEnable) {
    LevelJetHit::LoseHeart(playerController.Get());
    EnemyKilled(gameObject());
  } else if (PlayerController::isShieldEnable) {
    EnemyKilled(gameObject());
  } else if (PlayerController::isPlayerRevive) {
    // The grace period after a continue.
  } else {
    CameraShake::start = true;
    if (GameManager* gm = GameManager::gameManagerInstance()) gm->JetDestroyedGameOver(&jet);
  }
}

void enemyBoss::EnemyKilled(rt::GameObject& enemy) {
  // Two killing contacts in one physics step would explode and drop twice.
  if (enemy.IsDestroying()) return;
  GameManager* gm = GameManager::gameManagerInstance();
  if (ExplosionManager* explosions = gm ? gm->GetExplosionManager() : nullptr)
    explosions->SmallExplosion(&enemy);
  InstantiateCoinAndPowerups(enemy);
  rt::Destroy(enemy);
}

void enemyBoss::InstantiateCoinAndPowerups(rt::GameObject& enemy) {
  GameManager* gm = GameManager::gameManagerInstance();
  PowerUpManager* drops = gm ? gm->GetPowerUpManager() : nullptr;
  if (!drops) return;
  drops->PowerUpRandomMethod(&enemy.transform());
  drops->InstantiateTheCoin(&enemy.transform());
}

void enemyBoss::Reflect(rt::Fields& f) {
  EnemyBase::Reflect(f);
  f.Field("parentObject", parentObject);
  f.Field("playerController", playerController);
}

}  // namespace skybolt
