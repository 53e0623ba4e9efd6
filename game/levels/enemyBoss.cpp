/*
 * Turns trigger contacts into the minion's death. A player shot kills it directly, while a jet
 * contact first goes through ApplyJetHitRule, whose outcome decides whether the minion breaks up.
 * Both paths end in EnemyKilled, which explodes the minion, leaves the drops and destroys it.
 */
#include "game/levels/enemyBoss.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/enemies/ExplosionManager.h"
#include "game/jet/JetFighter.h"
#include "game/jet/JetHitRule.h"
#include "game/jet/JetState.h"
#include "game/weapons/BulletManager.h"
#include "game/weapons/PowerUpManager.h"

namespace skybolt {

void enemyBoss::Start() { playerController = JetFighter::Find(); }

void enemyBoss::OnTriggerEnter(rt::Collider& other) {
  rt::GameObject& otherObject = other.gameObject();
  rt::Log("fire Tag = {}", otherObject.tag());
  if (otherObject.tag() == Constants::jetFighterTag) {
    JetTriggered(otherObject);
  } else if (otherObject.tag() == Constants::playerFireTag) {
    // With the counter at 5 the shot object is left in place; otherwise the shot is spent on this
    // hit.
    if (BulletManager::counter != 5) rt::Destroy(otherObject);
    EnemyKilled(gameObject());
  }
}

void enemyBoss::JetTriggered(rt::GameObject& jet) {
  // Kills on the third blow and breaks up on any blow that does not.
  const JetHit hit{.fatalBelowHealth = 2, .shakeOn = {.shielded = false, .heartLost = true, .fatal = true}};
  const JetHitOutcome outcome = ApplyJetHitRule(jet, hit);
  // On a fatal outcome, or any other than these two, the minion stays in play.
  if (outcome == JetHitOutcome::HeartLost || outcome == JetHitOutcome::Shielded) EnemyKilled(gameObject());
}

void enemyBoss::EnemyKilled(rt::GameObject& enemy) {
  // Two killing contacts in one physics step would explode and drop twice.
  if (enemy.IsDestroying()) return;
  GameManager* gm = GameManager::gameManagerInstance();
  if (ExplosionManager* explosions = gm ? gm->GetExplosionManager() : nullptr)
    explosions->SmallExplosion(&enemy);
  // The drops use the minion's transform, so they come before Destroy. A missing manager skips its
  // own effect but not the destruction.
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
