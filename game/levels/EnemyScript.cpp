/*
 * Sorts contacts by tag: the jet goes to the shared hit rule, a player's shot to this enemy's own
 * health count. When a shot finds no health left, the kill path runs through explosion, drops,
 * removal and the report to levelOne. isSelfKilled is set before that path starts and guards it
 * against further shots. Ramming the jet does not change the enemy's health.
 */
#include "game/levels/EnemyScript.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Animation.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/enemies/ExplosionManager.h"
#include "game/jet/JetFighter.h"
#include "game/jet/JetHitRule.h"
#include "game/jet/JetState.h"
#include "game/levels/LevelOne.h"
#include "game/weapons/BulletManager.h"
#include "game/weapons/PowerUpManager.h"
#include "game/weapons/ShotTargets.h"

namespace skybolt {

void EnemyScript::Start() {
  playerController = JetFighter::Find();
  isSelfKilled = false;
  powerup = true;
  isCalled = true;
  if (rt::Transform* parent = transform().parent()) parentObject = &parent->gameObject();
  animator = gameObject().GetComponent<rt::Animation>();
  // The draw is 0 or 1, so about half of the enemies switch their animation on; the others leave
  // it as the scene set it.
  if (rt::Random::Range(0, 2) == 0)
    if (rt::Animation* animation = animator.Get()) animation->SetEnabled(true);
}

void EnemyScript::OnTriggerEnter(rt::Collider& other) {
  rt::GameObject& otherObject = other.gameObject();
  if (otherObject.tag() == Constants::jetFighterTag)
    JetTriggered(otherObject);
  else if (otherObject.tag() == Constants::playerFireTag)
    PlayerFireTriggered(otherObject);
}

// From 3 hearts, 3 and 2 are not below 2, so two unshielded rams leave 1 heart; then 1 < 2 makes
// the third one fatal.
void EnemyScript::JetTriggered(rt::GameObject& jet) {
  // Kills on the third blow; the shield takes a blow without a shake.
  ApplyJetHitRule(
      jet, JetHit{.fatalBelowHealth = 2, .shakeOn = {.shielded = false, .heartLost = true, .fatal = true}});
}

void EnemyScript::PlayerFireTriggered(rt::GameObject& shot) {
  // More shots can touch the enemy before it is gone; without this test each would drop a coin and
  // report another kill.
  if (isSelfKilled) return;
  // At this counter value the health is not looked at and the shot is not destroyed.
  if (BulletManager::counter == 5) {
    isSelfKilled = true;
    EnemyKilled(gameObject());
  } else {
    rt::Destroy(shot);
    // Zero means the next shot kills. With a health of 2, two shots flash the enemy and the third
    // one kills it.
    if (enemyHealth != 0) {
      enemyHealth -= 1;
      ShotTargets::FlashHit(gameObject());
    } else {
      isSelfKilled = true;
      EnemyKilled(gameObject());
    }
  }
  rt::Log("Game Object = {}", shot.name());
}

void EnemyScript::EnemyKilled(rt::GameObject& enemy) {
  GameManager* gm = GameManager::gameManagerInstance();
  if (ExplosionManager* explosions = gm ? gm->GetExplosionManager() : nullptr)
    explosions->SmallExplosion(&enemy);
  // The drops take their place from the enemy's transform, so they are made before it is
  // destroyed.
  InstantiateCoinAndPowerups(enemy);
  rt::Destroy(enemy);
  // The holder goes too, or an empty object would stay behind in the wave.
  if (rt::GameObject* holder = parentObject.Get()) rt::Destroy(*holder);
  rt::Log(std::string_view(enemy.name()));
  if (LevelOne* controller = levelOne.Get()) controller->EnemyCounterMethod();
}

void EnemyScript::InstantiateCoinAndPowerups(rt::GameObject& enemy) {
  GameManager* gm = GameManager::gameManagerInstance();
  PowerUpManager* drops = gm ? gm->GetPowerUpManager() : nullptr;
  // Without a dispatcher nothing drops, but the kill is still completed and reported.
  if (!drops) return;
  drops->InstantiateTheCoin(&enemy.transform());
  drops->PowerUpRandomMethod(&enemy.transform());
  powerup = false;
}

void EnemyScript::Reflect(rt::Fields& f) {
  EnemyBase::Reflect(f);
  f.Field("parentObject", parentObject);
  f.Field("levelOne", levelOne);
  f.Field("enemyHealth", enemyHealth);
  f.Field("animator", animator);
  f.Field("powerup", powerup);
  f.Field("isCalled", isCalled);
  f.Field("isSelfKilled", isSelfKilled);
  f.Field("playerController", playerController);
}

}  // namespace skybolt
